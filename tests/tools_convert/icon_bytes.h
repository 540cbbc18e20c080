// SPDX-License-Identifier: MIT
#pragma once
// Icon files as another program might write them, byte by byte: any
// rectangle, any word after it, any rows (the converter writes only
// rectangles the program loads whole).

#include <array>
#include <cstdint>
#include <vector>

namespace convert::testing {

inline std::vector<uint8_t> icon_file_bytes(const std::array<int16_t, 8>& words, uint16_t magic,
                                            const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> file;
  const auto put = [&](uint16_t w) {
    file.push_back(uint8_t(w & 0xFF));
    file.push_back(uint8_t(w >> 8));
  };
  for (const int16_t w : words) put(uint16_t(w));
  put(magic);
  file.insert(file.end(), rows.begin(), rows.end());
  return file;
}

}  // namespace convert::testing
