// SPDX-License-Identifier: MIT
#pragma once
// The bytes written to a file being made (staged_file.h) that have not
// reached its hidden host file yet. Nothing but the file's own handles can
// see a file being made before its close, so its writes are gathered: the
// programs write a page file a block at a time, thousands of small writes
// that would each be a host call. The held bytes go to the host file when
// the run of writes breaks (a write elsewhere than at the run's end), when
// they fill the buffer, and before anything that looks at the host file (a
// read, a change of size, its stamp, its close). A host failure then spoils
// the file as a failed write would: its close fails and its name keeps what
// it held.

#include <cstdint>
#include <span>
#include <vector>

namespace pc::dos {

class HeldWrites {
 public:
  // The bytes held at most before they go to the host file.
  static constexpr size_t LIMIT = 64 * 1024;

  explicit HeldWrites(uint64_t host_size = 0) : size_(host_size) {}

  // The file's size with its held bytes.
  uint64_t size() const { return size_; }
  // Writes `bytes` at `position` of the host file `fd`: held when they
  // continue the held run and fit beside it, else what is held goes out
  // first. False when the host refused a write.
  bool write(int fd, uint64_t position, std::span<const uint8_t> bytes);
  // The held bytes to the host file; false when the host refused them.
  bool release(int fd);
  // The host file's size was set to `size` (after a release).
  void resized(uint64_t size) { size_ = size; }

 private:
  uint64_t start_ = 0;          // where the held run begins in the file
  std::vector<uint8_t> bytes_;  // the held run
  uint64_t size_;
};

}  // namespace pc::dos
