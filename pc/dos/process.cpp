// SPDX-License-Identifier: MIT
// The record of one running or resident program (dos.h): its name and
// command words, its native entry points and the state it keeps alive.

#include <stdexcept>

#include "pc/dos/kernel.h"

namespace pc::dos {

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

FarPtr Process::add_native(std::string name, NativeRoutine routine) {
  if (next_native_ >= PROGRAM_NATIVE_BYTES / 4)
    throw std::length_error("no room for another native routine in " + name_);
  const FarPtr at{uint16_t(PROGRAM_NATIVE_OFFSET + 4 * next_native_++), psp_};
  kernel_.cpu.register_native(at, name_ + ": " + std::move(name), std::move(routine));
  return at;
}

void Process::keep_alive(std::shared_ptr<void> state) { kept_.push_back(std::move(state)); }

std::optional<int> Process::unshown_host_entries(const std::string& pattern) {
  const auto look = kernel_.resolve_text(pattern, Access::Read, true);
  if (look.error || !look.path || !look.path->host_dir) return std::nullopt;
  return Drives::unlisted(*look.path->host_dir);
}

}  // namespace pc::dos
