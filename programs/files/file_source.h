// SPDX-License-Identifier: MIT
#pragma once
// Where the file readers take their bytes from: an open DOS file in the
// program, a plain byte string in the fuzz targets. A read puts at most
// `count` bytes at `to` in PC memory and answers how many came.

#include <cstdint>
#include <span>

#include "pc/memory.h"
#include "programs/files/dos_calls.h"

namespace vellomatic {

class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual DosAnswer read(pc::FarPtr to, uint16_t count) = 0;
};

class DosFileSource : public FileSource {
 public:
  explicit DosFileSource(uint16_t handle) : handle_(handle) {}
  DosAnswer read(pc::FarPtr to, uint16_t count) override { return dos_read(handle_, to, count); }

 private:
  uint16_t handle_;
};

// The bytes of a string, served in order.
class BytesSource : public FileSource {
 public:
  explicit BytesSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  DosAnswer read(pc::FarPtr to, uint16_t count) override;

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// A far pointer that reaches `linear` with the smallest offset, so that a
// transfer of up to 64 KB from it never wraps inside its segment.
pc::FarPtr far_at(uint32_t linear);

// Copies n bytes of PC memory between linear addresses (areas may overlap).
void move_bytes(uint32_t to, uint32_t from, uint32_t n);

}  // namespace vellomatic
