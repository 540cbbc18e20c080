// SPDX-License-Identifier: MIT
#pragma once
// A fixture for figures checked against the dot-by-dot model: the figure
// is drawn under each clip in every write mode on scribbled video, and the
// screen must equal the model, in which the covered dots (and only they)
// take the source dot under the mode, once each.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "tests/gk/kernel_fixture.h"
#include "tests/gk/reference_raster.h"

namespace gk::testing {

inline constexpr Area SCREEN_AREA{0, 0, 639, 199};

inline std::string describe_area(const Area& a) {
  return std::to_string(a.left) + "," + std::to_string(a.top) + "-" + std::to_string(a.right) + "," +
         std::to_string(a.bottom);
}

struct FigureFixture : KernelFixture {
  FigureFixture() {
    open_screen();
    call(Op::HIDE_CURSOR);
  }

  // set_mode(mode) prepares the kernel for one mode, draw() draws, and
  // source(x, y) is the figure's dot where cover holds.
  template <class SetMode, class Draw, class Source>
  void expect_like_model(const std::string& name, std::span<const Area> clips, const Dots& cover,
                         SetMode&& set_mode, Draw&& draw, Source&& source) {
    for (const Area& c : clips) {
      const pc::FarPtr cr = rect(c.left, c.top, c.right, c.bottom);
      call(Op::CLIP_RECT, {lo(cr), hi(cr)});
      for (int mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(name + " clip " + describe_area(c) + " mode " + std::to_string(mode));
        set_mode(mode);
        scribble_video(uint32_t(mode + 3));
        Dots expected = read_dots(mem, screen_bitmap());
        reference_paint(expected, SCREEN_AREA, c, mode, [&](int x, int y) { return cover.at(x, y); },
                        source);
        draw();
        ASSERT_TRUE(read_dots(mem, screen_bitmap()) == expected);
      }
    }
  }
};

}  // namespace gk::testing
