// SPDX-License-Identifier: MIT
#include "pc/dos/held_writes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc::dos {

namespace {

// All of `bytes` at `position`; a short host write goes on where it stopped.
bool write_all(int fd, uint64_t position, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(position));
    if (n < 0 && errno == EINTR) continue;
    // A host write of 0 bytes counts as a failure; going on would loop forever.
    if (n <= 0) return false;
    bytes = bytes.subspan(size_t(n));
    position += uint64_t(n);
  }
  return true;
}

}  // namespace

bool HeldWrites::write(int fd, uint64_t position, std::span<const uint8_t> bytes) {
  const bool continues = !bytes_.empty() && position == start_ + bytes_.size();
  // With 512 bytes held from 0, a write at 512 is appended, while one at 600 sends the run out
  // first, as does one that would pass LIMIT.
  if (!continues || bytes_.size() + bytes.size() > LIMIT)
    if (!release(fd)) return false;
  if (bytes.size() > LIMIT) {
    if (!write_all(fd, position, bytes)) return false;
  } else {
    if (bytes_.empty()) {
      bytes_.reserve(LIMIT);
      start_ = position;
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  size_ = std::max(size_, position + bytes.size());
  return true;
}

bool HeldWrites::release(int fd) {
  if (bytes_.empty()) return true;
  const bool done = write_all(fd, start_, bytes_);
  // Dropped even after a failure, so the refused bytes are never tried again and only the false
  // result tells of them.
  bytes_.clear();
  return done;
}

}  // namespace pc::dos
