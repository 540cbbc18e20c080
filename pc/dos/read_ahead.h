// SPDX-License-Identifier: MIT
#pragma once
// The bytes of a file open for reading only, read from the host ahead of
// the program. The programs read a page file a block at a time, thousands
// of small reads that would each be a host call; these take the next bytes
// from one larger read instead.
//
// Bytes read ahead serve only while nothing on this PC has written to a
// disk file since (any handle, any file: a write through another handle of
// the same file is seen at once) and for at most LIFE_US of the PC's time:
// a host program that changes an open file in place is seen that much
// later at the most, as behind a disk cache.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <vector>

namespace pc::dos {

class ReadAhead {
 public:
  static constexpr size_t SIZE = 32 * 1024;
  static constexpr uint64_t LIFE_US = 50'000;

  // When a read happens: the PC's time and its count of disk writes so far.
  struct Moment {
    uint64_t now_us = 0;
    uint64_t writes = 0;
  };

  // Up to `out.size()` bytes of the host file `fd` from `position`: the
  // count read (less at the end of the file), or -1 when the host refused.
  ssize_t read(int fd, uint64_t position, std::span<uint8_t> out, Moment now);

 private:
  bool serves(uint64_t position, size_t count, Moment now) const;

  std::vector<uint8_t> bytes_;
  uint64_t start_ = 0;     // where the bytes read ahead begin in the file
  bool at_end_ = false;    // they end where the file did
  bool valid_ = false;
  Moment read_at_;
};

}  // namespace pc::dos
