// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gk/raster/shapes.h"
#include "tests/gk/kernel_fixture.h"
#include "tests/gk/reference_raster.h"

namespace gk::testing {
namespace {

// Every raster operation in every write mode, under a full and a partial
// clip, on a screen of irregular dots, against the dot-by-dot model of
// reference_raster.h. Rectangles start and end on and off the byte grid,
// reach past the screen's edges and shrink to one dot.

constexpr Area SCREEN{0, 0, 639, 199};
// The partial clip starts at column 3 and ends at 601, both inside a byte, so its edges need
// masking.
constexpr Area CLIPS[] = {SCREEN, {3, 5, 601, 190}};
// Among these, (5,3)-(5,3) is a single dot, columns 7 to 8 straddle a byte boundary, and columns
// 16 to 31 fill exactly two bytes. The last one ends one column past the screen.
constexpr Area RECTS[] = {
    {0, 0, 639, 199}, {5, 3, 5, 3},      {7, 10, 8, 40},     {16, 20, 31, 21},
    {1, 1, 638, 198}, {-20, -5, 700, 250}, {100, 50, 100, 150}, {613, 180, 640, 199},
};
constexpr int PATTERNS[] = {1, 2, 23};

// A star of n points over most of the screen, its vertices alternately far
// from and near its centre.
std::vector<std::pair<int, int>> star(int n) {
  // Even vertices lie at full reach and odd ones at 0.45 of it, so n should be even for the
  // alternation to hold where the outline closes. With n = 120, vertex 0 is (620, 100) and vertex
  // 1 is (455, 102).
  std::vector<std::pair<int, int>> p;
  for (int i = 0; i < n; ++i) {
    const double angle = 6.283185307179586 * i / n, reach = (i & 1) ? 0.45 : 1.0;
    p.emplace_back(320 + int(std::lround(300 * reach * std::cos(angle))),
                   100 + int(std::lround(95 * reach * std::sin(angle))));
  }
  return p;
}

std::string describe(const Area& a) {
  return "(" + std::to_string(a.left) + "," + std::to_string(a.top) + ")-(" +
         std::to_string(a.right) + "," + std::to_string(a.bottom) + ")";
}

struct Differential : KernelFixture {
  Differential() {
    open_screen();
    // The tests compare raw video memory, where a shown cursor would appear as extra dots.
    call(Op::HIDE_CURSOR);
  }

  Dots screen_dots() { return read_dots(mem, screen_bitmap()); }
  pc::FarPtr rect_of(const Area& a) { return rect(a.left, a.top, a.right, a.bottom); }
  void clip(const Area& c) {
    const pc::FarPtr r = rect_of(c);
    call(Op::CLIP_RECT, {lo(r), hi(r)});
  }
  // Runs `draw` on a scribbled screen and `model` on its dots; both must agree.
  template <class Draw, class Model>
  void expect_same(const std::string& what, Draw&& draw, Model&& model) {
    SCOPED_TRACE(what);
    scribble_video(uint32_t(what.size()));
    Dots expected = screen_dots();
    model(expected);
    draw();
    ASSERT_TRUE(screen_dots() == expected);
  }
};

TEST_F(Differential, RectangleFillsEraseAndFrames) {
  for (int mode = 0; mode < 8; ++mode) {
    for (const Area& c : CLIPS) {
      clip(c);
      for (const Area& r : RECTS) {
        const Box box = sorted_box(r.left, r.top, r.right, r.bottom);
        const Area area{box.left, box.top, box.right, box.bottom};
        const std::string where = " of " + describe(r) + " clip " + describe(c) + " mode " +
                                  std::to_string(mode);
        // Fills take their mode from here, whereas the frames below follow the pen mode, so the
        // two are set separately.
        call(Op::SET_FILL_MODE, {uint16_t(mode)});
        for (int pattern : PATTERNS) {
          const pc::FarPtr rp = rect_of(r);
          expect_same("fill pattern " + std::to_string(pattern) + where,
                      [&] { call(Op::FILL_RECT, {lo(rp), hi(rp), uint16_t(pattern)}); },
                      [&](Dots& d) {
                        reference_paint(d, area, c, mode, [](int, int) { return true; },
                                        [&](int x, int y) { return pattern_dot(pattern, x, y); });
                      });
        }
        const pc::FarPtr rp = rect_of(r);
        // The model uses mode 0 and clear source dots whatever the loop's mode is: erasing must
        // ignore the fill mode still in force.
        expect_same("erase" + where, [&] { call(Op::ERASE_RECT, {lo(rp), hi(rp)}); },
                    [&](Dots& d) {
                      reference_paint(d, area, c, 0, [](int, int) { return true; },
                                      [](int, int) { return false; });
                    });
        call(Op::SET_PEN_MODE, {uint16_t(mode)});
        for (const auto& size : {std::pair{1, 1}, {3, 2}, {9, 5}}) {
          const int w = size.first, h = size.second;  // plain names, which every compiler lets a lambda take
          call(Op::SET_PEN_SIZE, {uint16_t(w), uint16_t(h)});
          expect_same("frame " + std::to_string(w) + "x" + std::to_string(h) + where,
                      [&] { call(Op::FRAME_RECT, {lo(rp), hi(rp)}); },
                      [&](Dots& d) {
                        // The model visits each covered dot once, even where two sides of the
                        // frame meet or overlap. That matters for inverting modes, where painting
                        // a corner twice would restore it.
                        reference_paint(
                            d, area, c, mode,
                            [&](int x, int y) {
                              // Both edges are inclusive: with w = 3 the left side takes left to
                              // left + 2 and the right side right - 2 to right. A box narrower
                              // than two pens, such as columns 7 to 8, is covered completely.
                              return x < box.left + w || x > box.right - w || y < box.top + h ||
                                     y > box.bottom - h;
                            },
                            [](int, int) { return true; });
                      });
        }
      }
    }
  }
}

TEST_F(Differential, OvalRoundRectAndPolygonFills) {
  // The outlines include a concave one and one with vertices beyond the screen on several sides,
  // so both filling and edge clipping are exercised.
  const std::vector<std::vector<std::pair<int, int>>> polygons = {
      {{20, 10}, {300, 40}, {90, 180}},
      {{320, 5}, {360, 190}, {250, 60}, {400, 60}, {280, 190}},  // a crossing star
      {{10, 10}, {200, 10}, {200, 100}, {100, 100}, {100, 50}, {10, 50}},
      {{-50, -20}, {700, 30}, {600, 260}},
      star(120),  // enough short edges for the figure to switch to its bitmap form
  };
  for (int mode = 0; mode < 8; ++mode) {
    for (const Area& c : CLIPS) {
      clip(c);
      call(Op::SET_FILL_MODE, {uint16_t(mode)});
      const std::string where = " clip " + describe(c) + " mode " + std::to_string(mode);
      // The second rectangle runs off the lower right of the screen, and the third is only 2 x 2
      // dots, where curves have almost no room.
      for (const Area& r : {Area{13, 7, 210, 93}, Area{600, 150, 700, 260}, Area{40, 40, 41, 41}}) {
        const Box box = sorted_box(r.left, r.top, r.right, r.bottom);
        const Area area{box.left, box.top, box.right, box.bottom};
        const pc::FarPtr rp = rect_of(r);
        // The expected outline comes from Shape::row itself, so these cases check clipping,
        // pattern and mode against it rather than the curve's form. The polygons below use a cover
        // from the reference model instead.
        const Shape oval{ShapeKind::Oval, box, 0, 0}, round{ShapeKind::RoundRect, box, 12, 8};
        auto covered_by = [](const Shape& s) {
          // The shape is held by reference and must outlive the returned lambda. A run includes
          // both x0 and x1, so one with x1 below x0 covers nothing.
          return [&s](int x, int y) {
            const gk::Run run = s.row(y);
            return x >= run.x0 && x <= run.x1;
          };
        };
        auto pattern2 = [](int x, int y) { return pattern_dot(2, x, y); };
        expect_same("oval " + describe(r) + where, [&] { call(Op::FILL_OVAL, {lo(rp), hi(rp), 2}); },
                    [&](Dots& d) { reference_paint(d, area, c, mode, covered_by(oval), pattern2); });
        expect_same("round rect " + describe(r) + where,
                    [&] { call(Op::FILL_ROUND_RECT, {lo(rp), hi(rp), 12, 8, 2}); },
                    [&](Dots& d) { reference_paint(d, area, c, mode, covered_by(round), pattern2); });
      }
      for (size_t n = 0; n < polygons.size(); ++n) {
        const auto& p = polygons[n];
        // The second word of range is the index of the last vertex, 2 for the triangle. Each point
        // takes four bytes, x before y, and negative coordinates are stored as their 16-bit
        // pattern, -50 as 0xFFCE.
        const pc::FarPtr range = alloc(4), points = alloc(uint16_t(4 * p.size()));
        mem.write16(range.plus(2), uint16_t(p.size() - 1));
        for (size_t i = 0; i < p.size(); ++i) {
          mem.write16(points.plus(uint16_t(4 * i)), uint16_t(p[i].first));
          mem.write16(points.plus(uint16_t(4 * i + 2)), uint16_t(p[i].second));
        }
        const Dots cover = reference_polygon_cover(640, 200, p);
        expect_same("polygon " + std::to_string(n) + where,
                    [&] { call(Op::FILL_POLY, {1, lo(range), hi(range), lo(points), hi(points), 23}); },
                    [&](Dots& d) {
                      reference_paint(d, SCREEN, c, mode, [&](int x, int y) { return cover.at(x, y); },
                                      [](int x, int y) { return pattern_dot(23, x, y); });
                    });
      }
    }
  }
}

TEST_F(Differential, CopiesAndStretches) {
  // A width of 203 is 25 whole bytes and 3 dots, so the bitmap's right edge falls inside a byte.
  const pc::FarPtr screen = screen_bitmap(), work = offscreen_bitmap(203, 61);
  // A copy's destination rectangle only places its corner.
  struct Blit {
    const char* name;
    Op op;
    bool to_work;  // screen to the off-screen bitmap, else the screen to itself
    Area from, to;
  };
  // The two overlapping copies move in opposite directions, so no single copying order suits both.
  // The copy to the bitmap is 263 x 79 dots and has to be cut to its 203 x 61. The last stretch
  // turns 37 x 11 into 201 x 57, a scale that is not a whole number either way.
  const Blit blits[] = {
      {"copy down right", Op::COPY_BITS, false, {10, 10, 300, 150}, {14, 13, 14, 13}},
      {"copy up left", Op::COPY_BITS, false, {10, 10, 300, 150}, {5, 7, 5, 7}},
      {"copy off the edges", Op::COPY_BITS, false, {600, 190, 660, 210}, {-3, 180, -3, 180}},
      {"copy to a bitmap", Op::COPY_BITS, true, {37, 21, 300, 100}, {3, 2, 3, 2}},
      {"zoom 10 x 7", Op::STRETCH_BITS, false, {0, 0, 50, 25}, {8, 0, 508, 175}},
      {"double", Op::STRETCH_BITS, false, {0, 0, 320, 100}, {0, 0, 640, 200}},
      {"reduce", Op::STRETCH_BITS, false, {0, 0, 640, 200}, {101, 33, 261, 83}},
      {"odd scale to a bitmap", Op::STRETCH_BITS, true, {13, 9, 50, 20}, {1, 3, 202, 60}},
  };
  for (int mode = 0; mode < 8; ++mode) {
    for (const Area& c : CLIPS) {
      for (const Blit& b : blits) {
        const pc::FarPtr dst = b.to_work ? work : screen;
        const pc::FarPtr from = rect_of(b.from), to = rect_of(b.to), cp = rect_of(c);
        const std::string what = std::string(b.name) + " clip " + describe(c) + " mode " +
                                 std::to_string(mode);
        SCOPED_TRACE(what);
        scribble_video(uint32_t(mode + 1));
        const Dots src = screen_dots();
        // Only the screen is scribbled, so the off-screen bitmap still holds the results of
        // earlier cases, and the expectation must start from its present dots. When the screen is
        // the destination, src stays a separate copy, which lets the model read original dots
        // under an overlap.
        Dots expected = read_dots(mem, dst);
        Area to_area = b.to;
        if (b.op == Op::COPY_BITS) {
          reference_copy(src, expected, b.from, to_area, c, mode);
        } else {
          reference_stretch(src, expected, b.from, to_area, c, mode);
        }
        // These operations take the clip as an argument, so clip() is not called here.
        call(b.op, {lo(screen), hi(screen), lo(dst), hi(dst), lo(from), hi(from), lo(to), hi(to),
                    lo(cp), hi(cp), uint16_t(mode)});
        ASSERT_TRUE(read_dots(mem, dst) == expected);
      }
    }
  }
}

TEST_F(Differential, ImagesSavedAndPut) {
  const Area saved{13, 7, 200, 60};
  const pc::FarPtr buffer = alloc(8000);
  scribble_video(7);
  const Dots source = screen_dots();
  const pc::FarPtr sr = rect_of(saved);
  call(Op::SAVE_IMAGE, {lo(sr), hi(sr), lo(buffer), hi(buffer)});
  // Columns 13 to 200 and rows 7 to 60, both ends included, give 188 x 54; 188 dots need 23.5
  // bytes, rounded up to 24.
  const int width = 188, height = 54, bytes = 24;
  ASSERT_EQ(mem.read16(buffer), width);
  ASSERT_EQ(mem.read16(buffer.plus(2)), height);
  ASSERT_EQ(mem.read16(buffer.plus(4)), bytes);
  // The loop runs over all 192 dots of the stored row, so the four padding dots after column 187
  // are required to be clear.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 8 * bytes; ++x) {
      const uint8_t b = mem.read8(buffer.plus(uint16_t(6 + y * bytes + x / 8)));
      const bool on = (b >> (7 - (x & 7))) & 1;
      ASSERT_EQ(on, x < width && source.at(saved.left + x, saved.top + y)) << x << "," << y;
    }
  for (int mode = 0; mode < 8; ++mode) {
    for (const Area& c : CLIPS) {
      clip(c);
      call(Op::SET_FILL_MODE, {uint16_t(mode)});
      // The first place is larger than the image, the second starts left of the screen and is
      // smaller than it, and the third is narrower but taller.
      for (const Area& place : {Area{301, 99, 639, 199}, Area{-5, 150, 90, 170}, Area{600, 3, 639, 60}}) {
        const pc::FarPtr pr = rect_of(place);
        // The image is never enlarged, only cut: at (301,99)-(639,199) it ends at 301 + 187 = 488
        // and 99 + 53 = 152, while at (600,3)-(639,60) the place ends it at column 639.
        const Area covered{place.left, place.top, std::min(place.right, place.left + width - 1),
                           std::min(place.bottom, place.top + height - 1)};
        expect_same("put at " + describe(place) + " clip " + describe(c) + " mode " +
                        std::to_string(mode),
                    [&] { call(Op::PUT_IMAGE, {lo(pr), hi(pr), lo(buffer), hi(buffer)}); },
                    [&](Dots& d) {
                      reference_paint(d, covered, c, mode, [](int, int) { return true; },
                                      [&](int x, int y) {
                                        // Reads the snapshot taken before saving, because
                                        // expect_same has scribbled over the screen since. The
                                        // place's corner maps to the saved corner, so cutting on
                                        // the right or below does not shift the image.
                                        return source.at(saved.left + x - place.left,
                                                         saved.top + y - place.top);
                                      });
                    });
      }
    }
  }
}

}  // namespace
}  // namespace gk::testing
