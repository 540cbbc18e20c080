// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gk/kernel_fixture.h"
#include "tests/gk/reference_raster.h"

namespace gk::testing {
namespace {

// Stretches against the dot-by-dot model: every whole factor across from 1
// to 17 (and far past it), reductions and uneven scales, from and to places
// on and off the byte grid, sources reaching outside their bitmap, sources
// of a width that ends inside a byte (its spare dots set), stretches within
// one bitmap that overlap themselves, in every write mode, unclipped and
// clipped off the grid.

enum class Bitmap { Screen, Narrow, Work };  // Narrow: 203 x 61, spare dots set

struct Case {
  std::string name;
  Bitmap src, dst;
  Area from, to;
};

std::string describe(const Area& a) {
  return "(" + std::to_string(a.left) + "," + std::to_string(a.top) + ")-(" +
         std::to_string(a.right) + "," + std::to_string(a.bottom) + ")";
}

std::vector<Case> cases() {
  std::vector<Case> list;
  // Whole factors across, each with a different height scale, placed on
  // the grid, off it, and overlapping their own source on the screen.
  for (int k = 1; k <= 17; ++k)
    for (int left : {0, 8, 13}) {
      const int rows = 1 + k % 4;
      list.push_back({"x" + std::to_string(k) + " at " + std::to_string(left), Bitmap::Screen,
                      Bitmap::Screen, {5, 7, 5 + 23, 7 + 9},
                      {left, 11, left + 23 * k, 11 + 9 * rows}});
    }
  // Every place in its byte for the source's first dot, each with another
  // for the destination's.
  for (int s = 0; s < 8; ++s) {
    list.push_back({"x2 source at +" + std::to_string(s), Bitmap::Screen, Bitmap::Screen,
                    {s, 20, s + 150, 30}, {40 + 5 * s, 120, 340 + 5 * s, 140}});
    list.push_back({"x10 source at +" + std::to_string(s), Bitmap::Screen, Bitmap::Screen,
                    {s, 40, s + 30, 45}, {7 * s, 150, 300 + 7 * s, 199}});
  }
  list.push_back({"x2 whole screen to itself", Bitmap::Screen, Bitmap::Screen, {0, 0, 320, 100},
                  {0, 0, 640, 200}});
  list.push_back({"x2 from off the grid", Bitmap::Screen, Bitmap::Screen, {3, 0, 303, 50},
                  {17, 100, 617, 199}});
  list.push_back({"x2 to a bitmap", Bitmap::Screen, Bitmap::Work, {101, 50, 202, 80},
                  {3, 1, 205, 61}});
  list.push_back({"x10 by 7 zoom", Bitmap::Screen, Bitmap::Screen, {0, 0, 50, 25},
                  {8, 0, 508, 175}});
  list.push_back({"x600", Bitmap::Screen, Bitmap::Screen, {37, 3, 38, 5}, {17, 20, 617, 40}});
  // Uneven scales: just over seven times, between whole factors, under two.
  list.push_back({"x7.1", Bitmap::Screen, Bitmap::Work, {9, 9, 19, 19}, {3, 0, 74, 40}});
  list.push_back({"x8.5", Bitmap::Screen, Bitmap::Screen, {200, 100, 220, 110}, {31, 60, 201, 90}});
  list.push_back({"x2.5", Bitmap::Screen, Bitmap::Screen, {11, 3, 61, 23}, {5, 50, 130, 90}});
  list.push_back({"x1.5", Bitmap::Screen, Bitmap::Work, {1, 2, 91, 30}, {6, 3, 141, 45}});
  // Reductions, by whole and uneven factors.
  list.push_back({"reduce 3", Bitmap::Screen, Bitmap::Screen, {0, 0, 600, 150},
                  {101, 33, 301, 83}});
  list.push_back({"reduce 4", Bitmap::Screen, Bitmap::Screen, {0, 0, 640, 200},
                  {101, 33, 261, 83}});
  list.push_back({"reduce 7 to 5", Bitmap::Screen, Bitmap::Work, {3, 5, 143, 75}, {1, 2, 101, 52}});
  // Sources reaching past their bitmap's edges read 0 there.
  list.push_back({"source off the top left", Bitmap::Screen, Bitmap::Screen, {-13, -4, 30, 20},
                  {100, 100, 186, 148}});
  list.push_back({"source off the bottom right", Bitmap::Screen, Bitmap::Screen,
                  {600, 190, 660, 215}, {3, 3, 123, 78}});
  list.push_back({"narrow source x2", Bitmap::Narrow, Bitmap::Screen, {180, 0, 210, 30},
                  {7, 9, 67, 69}});
  list.push_back({"narrow source x10", Bitmap::Narrow, Bitmap::Screen, {190, 40, 206, 61},
                  {40, 10, 200, 52}});
  list.push_back({"narrow source x1.5", Bitmap::Narrow, Bitmap::Screen, {170, 2, 210, 12},
                  {9, 9, 69, 39}});
  // The widest rectangles the kernel's words can hold, as source and as
  // destination: only the part inside the destination is built.
  list.push_back({"widest source", Bitmap::Screen, Bitmap::Screen, {-32768, -32768, 32767, 32767},
                  {0, 0, 639, 199}});
  list.push_back({"widest destination", Bitmap::Screen, Bitmap::Screen, {5, 5, 7, 8},
                  {-32768, -32768, 32767, 32767}});
  list.push_back({"one dot to the widest", Bitmap::Narrow, Bitmap::Screen, {202, 3, 203, 4},
                  {-32768, -9, 32767, 250}});
  return list;
}

struct Stretches : KernelFixture {
  Stretches() { open_screen(); }

  pc::FarPtr rect_of(const Area& a) { return rect(a.left, a.top, a.right, a.bottom); }
};

TEST_F(Stretches, AgreeWithTheDotByDotModel) {
  const pc::FarPtr screen = screen_bitmap(), narrow = offscreen_bitmap(203, 61),
                   work = offscreen_bitmap(211, 67);
  auto bitmap = [&](Bitmap b) {
    return b == Bitmap::Screen ? screen : b == Bitmap::Narrow ? narrow : work;
  };
  const Area clips[] = {{0, 0, 639, 199}, {17, 3, 250, 150}};
  // Each case in N Replace (whose whole bytes skip reading the destination)
  // and in one other mode, the cases taking the other seven in turn.
  const std::vector<Case> all = cases();
  for (size_t n = 0; n < all.size(); ++n) {
    const Case& c = all[n];
    for (const Area& clip : clips) {
      for (const int mode : {0, 1 + int(n % 7)}) {
        SCOPED_TRACE(c.name + " " + describe(c.from) + " to " + describe(c.to) + " clip " +
                     describe(clip) + " mode " + std::to_string(mode));
        const pc::FarPtr src = bitmap(c.src), dst = bitmap(c.dst);
        scribble_bitmap(src, uint32_t(mode + 3));
        if (dst != src) scribble_bitmap(dst, uint32_t(mode + 11));
        const Dots source = read_dots(mem, src);
        Dots expected = read_dots(mem, dst);
        reference_stretch(source, expected, c.from, c.to, clip, mode);
        const pc::FarPtr from = rect_of(c.from), to = rect_of(c.to), cp = rect_of(clip);
        call(Op::STRETCH_BITS, {lo(src), hi(src), lo(dst), hi(dst), lo(from), hi(from), lo(to),
                                hi(to), lo(cp), hi(cp), uint16_t(mode)});
        ASSERT_TRUE(read_dots(mem, dst) == expected);
      }
    }
  }
}

}  // namespace
}  // namespace gk::testing
