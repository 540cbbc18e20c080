// SPDX-License-Identifier: MIT
// Copies moved sideways by every number of dots within a byte, against the
// dot-by-dot model: widths from one dot to a whole row (under and over the
// lengths the wide passes take), sources ending inside a byte with their
// spare dots set, destinations cut by a clip off the byte grid, between
// bitmaps whose rows lie end to end and the interleaved screen, in every
// write mode.

#include <gtest/gtest.h>

#include <string>

#include "tests/gk/kernel_fixture.h"
#include "tests/gk/reference_raster.h"

namespace gk::testing {
namespace {

struct ShiftedCopies : KernelFixture {
  ShiftedCopies() { open_screen(); }
  pc::FarPtr rect_of(const Area& a) { return rect(a.left, a.top, a.right, a.bottom); }
};

TEST_F(ShiftedCopies, AgreeWithTheDotByDotModel) {
  const pc::FarPtr screen = screen_bitmap(), narrow = offscreen_bitmap(203, 61);
  struct Way {
    const char* name;
    pc::FarPtr src, dst;
    int src_width;
  };
  const Way ways[] = {{"narrow to screen", narrow, screen, 203}, {"screen to narrow", screen, narrow, 640}};
  const Area clips[] = {{0, 0, 639, 199}, {17, 3, 190, 150}};
  const int widths[] = {1, 6, 9, 17, 40, 130, 203};
  int n = 0;
  for (const Way& way : ways)
    for (int shift = -7; shift <= 7; ++shift)
      for (int width : widths)
        for (const Area& clip : clips) {
          // The source ends at the right edge of the narrow bitmap (its
          // spare dots set) or a few dots past it, starts inside the screen
          // or left of it; the destination starts on the grid or off it.
          const int past = n % 2 ? 6 : 0;
          const int src_left = way.src_width == 203 ? 203 - width + past : past ? -5 : 13 + (n % 5);
          const int dst_left = 24 + (n % 3) + shift;
          const Area from{src_left, 2, src_left + width, 2 + 40}, to{dst_left, 9, dst_left, 9};
          for (const int mode : {0, 1 + n++ % 7}) {
            SCOPED_TRACE(std::string(way.name) + " width " + std::to_string(width) + " shift " +
                         std::to_string(shift) + " clip right " + std::to_string(clip.right) +
                         " mode " + std::to_string(mode));
            scribble_bitmap(way.src, uint32_t(n));
            scribble_bitmap(way.dst, uint32_t(n + 100));
            const Dots source = read_dots(mem, way.src);
            Dots expected = read_dots(mem, way.dst);
            reference_copy(source, expected, from, to, clip, mode);
            const pc::FarPtr f = rect_of(from), t = rect_of(to), cp = rect_of(clip);
            call(Op::COPY_BITS, {lo(way.src), hi(way.src), lo(way.dst), hi(way.dst), lo(f), hi(f),
                                 lo(t), hi(t), lo(cp), hi(cp), uint16_t(mode)});
            ASSERT_TRUE(read_dots(mem, way.dst) == expected);
          }
        }
}

}  // namespace
}  // namespace gk::testing
