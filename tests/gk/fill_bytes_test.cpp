// SPDX-License-Identifier: MIT
// A run of bytes combined with one source byte, the edge bytes under their
// masks: every length from one byte to past the short-run limit, in every
// write mode, against the byte-wide model, on bytes of irregular dots with
// guard bytes on both sides.

#include <gtest/gtest.h>

#include <vector>

#include "gk/raster/paint.h"

namespace gk {
namespace {

TEST(FillBytes, EveryLengthAndModeAgreesWithTheByteModel) {
  constexpr uint8_t MASKS[][2] = {{0xFF, 0xFF}, {0x1F, 0xE0}, {0x01, 0x80}, {0x7F, 0xFE}};
  for (int mode = 0; mode < 8; ++mode)
    for (int count = 1; count <= detail::SHORT_RUN_MAX + 2; ++count)
      for (const auto& m : MASKS) {
        std::vector<uint8_t> bytes(size_t(count) + 2);
        uint32_t s = uint32_t(count * 131 + mode);
        for (uint8_t& b : bytes) b = uint8_t((s = s * 1103515245u + 12345u) >> 16);
        std::vector<uint8_t> want = bytes;
        const uint8_t source = 0xA6;
        for (int i = 0; i < count; ++i) {
          const uint8_t mask = uint8_t((i == 0 ? m[0] : 0xFF) & (i == count - 1 ? m[1] : 0xFF));
          want[size_t(i + 1)] = combine_byte(WriteMode(mode), source, want[size_t(i + 1)], mask);
        }
        detail::with_mode(WriteMode(mode), [&]<int MODE>() {
          detail::fill_bytes<MODE>(bytes.data() + 1, count, m[0], m[1], source);
        });
        ASSERT_EQ(bytes, want) << "mode " << mode << " count " << count << " masks " << int(m[0])
                               << "," << int(m[1]);
      }
}

}  // namespace
}  // namespace gk
