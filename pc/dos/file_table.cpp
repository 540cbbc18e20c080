// SPDX-License-Identifier: MIT
#include "pc/dos/file_table.h"

#include <unistd.h>

#include "pc/dos/dos.h"

namespace pc::dos {

// Owns host descriptors and counts the PSP handles that share each open file. A PSP byte holds an
// index into entries_: by_handle follows it, inherit copies it and raises the count, and release
// lowers the count until the entry goes back to the caller. add keeps the handle count it is given
// and writes no PSP slot, so its caller must see to both.
HostFd::~HostFd() {
  if (fd_ >= 0) ::close(fd_);
}

HostFd& HostFd::operator=(HostFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

std::optional<uint8_t> FileTable::add(OpenFile file) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]) {
      entries_[i] = std::make_unique<OpenFile>(std::move(file));
      return uint8_t(i);
    }
  return std::nullopt;
}

OpenFile* FileTable::get(uint8_t index) {
  return index < entries_.size() ? entries_[index].get() : nullptr;
}

std::unique_ptr<OpenFile> FileTable::release(uint8_t index) {
  OpenFile* file = get(index);
  // Null means either a bad index or handles still left. Moving the entry out below empties its
  // slot for add.
  if (!file || --file->handles > 0) return nullptr;
  return std::move(entries_[index]);
}

OpenFile* FileTable::making(const HostPlace& place, const std::string& dos_name) {
  for (const auto& entry : entries_)
    if (entry && entry->staged && entry->staged->place() == place && entry->staged->target().dos == dos_name)
      return entry.get();
  return nullptr;
}

bool FileTable::uses(const std::optional<HostPlace>& dir, const std::string& host_name,
                     const std::optional<HostPlace>& file) const {
  for (const auto& entry : entries_) {
    if (!entry) continue;
    // A file being made is matched by the name it will take, other files by their identity on the
    // host.
    if (entry->staged) {
      if (dir && entry->staged->place() == *dir && entry->staged->target().host == host_name) return true;
    } else if (file && entry->fd && place_of(entry->fd.get()) == file) {
      return true;
    }
  }
  return false;
}

uint32_t FileTable::slot_address(uint16_t psp, uint16_t handle) {
  // For PSP 1234h and handle 5: 12340h + 18h + 5 = 1235Dh.
  return (uint32_t(psp) << 4) + PSP_HANDLES + handle;
}

OpenFile* FileTable::by_handle(const Memory& memory, uint16_t psp, uint16_t handle) {
  if (handle >= PSP_HANDLE_SLOTS) return nullptr;
  // A free slot's FFh lies beyond the 40 entries, so get gives null for it.
  return get(memory.read8(slot_address(psp, handle)));
}

std::optional<uint16_t> FileTable::free_handle(const Memory& memory, uint16_t psp) {
  for (uint16_t h = 0; h < PSP_HANDLE_SLOTS; ++h)
    if (memory.read8(slot_address(psp, h)) == HANDLE_FREE) return h;
  return std::nullopt;
}

std::vector<std::unique_ptr<OpenFile>> FileTable::close_all(Memory& memory, uint16_t psp) {
  std::vector<std::unique_ptr<OpenFile>> closed;
  for (uint16_t h = 0; h < PSP_HANDLE_SLOTS; ++h) {
    const uint32_t at = slot_address(psp, h);
    const uint8_t index = memory.read8(at);
    // Several slots may share an index; the entry is collected only when its last handle goes.
    if (index != HANDLE_FREE)
      if (auto file = release(index)) closed.push_back(std::move(file));
    memory.write8(at, HANDLE_FREE);
  }
  return closed;
}

void FileTable::inherit(Memory& memory, uint16_t parent, uint16_t child) {
  for (uint16_t h = 0; h < PSP_HANDLE_SLOTS; ++h) {
    const uint8_t index = memory.read8(slot_address(parent, h));
    OpenFile* file = get(index);
    const bool pass = file && file->inherit;
    if (pass) ++file->handles;
    // Slots not passed on are written too, so the child's table needs no clearing beforehand.
    memory.write8(slot_address(child, h), pass ? index : HANDLE_FREE);
  }
}

}  // namespace pc::dos
