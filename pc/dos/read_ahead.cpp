// SPDX-License-Identifier: MIT
#include "pc/dos/read_ahead.h"

#include <unistd.h>

#include <algorithm>

namespace pc::dos {

// Answers reads of up to 32 KB from one larger host read, refilled when serves finds the kept
// bytes too old, outdated by a write or not covering the range; larger reads go straight to the
// host.
bool ReadAhead::serves(uint64_t position, size_t count, Moment now) const {
  if (!valid_ || now.writes != read_at_.writes || now.now_us - read_at_.now_us >= LIFE_US) return false;
  const uint64_t end = start_ + bytes_.size();
  return position >= start_ && (position + count <= end || at_end_);
}

ssize_t ReadAhead::read(int fd, uint64_t position, std::span<uint8_t> out, Moment now) {
  if (out.size() > SIZE) return ::pread(fd, out.data(), out.size(), off_t(position));
  if (!serves(position, out.size(), now)) {
    // Cleared first, so a failed host read leaves nothing to serve.
    valid_ = false;
    bytes_.resize(SIZE);
    const ssize_t n = ::pread(fd, bytes_.data(), SIZE, off_t(position));
    if (n < 0) return -1;
    bytes_.resize(size_t(n));
    start_ = position;
    // A short read marks the file's end; later reads past it get 0 bytes.
    at_end_ = size_t(n) < SIZE;
    read_at_ = now;
    valid_ = true;
  }
  const uint64_t end = start_ + bytes_.size();
  const size_t n = position >= end ? 0 : size_t(std::min<uint64_t>(out.size(), end - position));
  if (n > 0) std::copy_n(bytes_.begin() + long(position - start_), n, out.begin());
  return ssize_t(n);
}

}  // namespace pc::dos
