// SPDX-License-Identifier: MIT
// The record of one running or resident program (dos.h): its name and
// command words, its native entry points and the state it keeps alive.

#include <fcntl.h>
#include <sys/stat.h>

#include <stdexcept>

#include "pc/dos/kernel.h"

namespace pc::dos {

// Keeps what a program owns beyond its emulated memory: native routines it registered, host
// objects it holds alive and its command words, with queries that go to the kernel. The
// constructor appends a blank to the tail so that the last word is pushed too; runs of blanks and
// tabs give no empty words.
Process::Process(DosKernel& kernel, uint16_t psp, std::string name, std::string tail)
    : kernel_(kernel), psp_(psp), name_(std::move(name)), tail_(std::move(tail)) {
  std::string word;
  for (const char ch : tail_ + ' ') {
    if (ch == ' ' || ch == '\t') {
      if (!word.empty()) args_.push_back(word);
      word.clear();
    } else {
      word.push_back(ch);
    }
  }
}

Process::~Process() = default;

Machine& Process::machine() { return kernel_.machine; }

uint16_t Process::environment() const { return kernel_.environment_of(psp_); }

// Each routine takes a 4-byte slot in the program's own block, so the third sits 8 bytes after the
// first. Slots are not reused, and running out throws.
FarPtr Process::add_native(std::string name, NativeRoutine routine) {
  if (next_native_ >= PROGRAM_NATIVE_BYTES / 4)
    throw std::length_error("no room for another native routine in " + name_);
  const FarPtr at{uint16_t(PROGRAM_NATIVE_OFFSET + 4 * next_native_++), psp_};
  kernel_.cpu.register_native(at, name_ + ": " + std::move(name), std::move(routine));
  return at;
}

// Released when this record is destroyed: at the program's end, or for a resident one when its
// block is freed.
void Process::keep_alive(std::shared_ptr<void> state) { kept_.push_back(std::move(state)); }

std::optional<int> Process::unshown_host_entries(const std::string& pattern) {
  const auto look = kernel_.resolve_text(pattern, Access::Read, true);
  if (look.error || !look.path || !look.path->host_dir) return std::nullopt;
  return Drives::unlisted(*look.path->host_dir);
}

std::optional<int> Process::unshown_in_search(FarPtr record) {
  const DosKernel::Search* search = search_of(kernel_, record);
  if (!search || !search->listing) return std::nullopt;
  return search->listing->unlisted;
}

namespace {

// The device and inode of the file a DOS path names.
std::optional<std::pair<dev_t, ino_t>> host_identity(DosKernel& kernel, const std::string& path) {
  const auto look = kernel.resolve_text(path, Access::Read);
  if (look.error || !look.path->entry || look.path->entry->directory) return std::nullopt;
  struct stat st {};
  // Does not follow a link: a symbolic link is identified as itself, not as its target.
  if (::fstatat(look.path->host_dir->get(), look.path->entry->host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

}  // namespace

// No value means that one of the names could not be identified, which is not the same as false.
// Hard links to one file compare equal.
std::optional<bool> Process::same_host_file(const std::string& a, const std::string& b) {
  const auto first = host_identity(kernel_, a);
  const auto second = host_identity(kernel_, b);
  if (!first || !second) return std::nullopt;
  return *first == *second;
}

}  // namespace pc::dos
