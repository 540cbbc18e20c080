// SPDX-License-Identifier: MIT
#include "pc/dos/file_table.h"

#include <unistd.h>

#include "pc/dos/dos.h"

namespace pc::dos {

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

void FileTable::release(uint8_t index) {
  OpenFile* file = get(index);
  if (file && --file->handles <= 0) entries_[index].reset();
}

uint32_t FileTable::slot_address(uint16_t psp, uint16_t handle) {
  return (uint32_t(psp) << 4) + PSP_HANDLES + handle;
}

OpenFile* FileTable::by_handle(const Memory& memory, uint16_t psp, uint16_t handle) {
  if (handle >= PSP_HANDLE_SLOTS) return nullptr;
  return get(memory.read8(slot_address(psp, handle)));
}

std::optional<uint16_t> FileTable::free_handle(const Memory& memory, uint16_t psp) {
  for (uint16_t h = 0; h < PSP_HANDLE_SLOTS; ++h)
    if (memory.read8(slot_address(psp, h)) == HANDLE_FREE) return h;
  return std::nullopt;
}

void FileTable::close_all(Memory& memory, uint16_t psp) {
  for (uint16_t h = 0; h < PSP_HANDLE_SLOTS; ++h) {
    const uint32_t at = slot_address(psp, h);
    const uint8_t index = memory.read8(at);
    if (index != HANDLE_FREE) release(index);
    memory.write8(at, HANDLE_FREE);
  }
}

void FileTable::inherit(Memory& memory, uint16_t parent, uint16_t child) {
  for (uint16_t h = 0; h < PSP_HANDLE_SLOTS; ++h) {
    const uint8_t index = memory.read8(slot_address(parent, h));
    OpenFile* file = get(index);
    const bool pass = file && file->inherit;
    if (pass) ++file->handles;
    memory.write8(slot_address(child, h), pass ? index : HANDLE_FREE);
  }
}

}  // namespace pc::dos
