// SPDX-License-Identifier: MIT
#pragma once
// The PC's 640 x 200 dots scaled to the window's pixels, in plain code (no
// SDL) so that the picture can be checked without a display.
//
//   sharp    every dot covers a whole block of pixels; where a dot's edge
//            falls inside a pixel, that one pixel is blended by how much of
//            it each dot covers. Edges stay crisp at any size and every dot
//            row keeps the same height (at most one blended row or column
//            between two dots).
//   nearest  whole multiples only: every dot exactly k x m pixels, with
//            black bars where the window is larger.
//   smooth   bilinear blending over the whole picture (soft, like a monitor).
//
// Only the output rows that show changed dot rows are converted again. The
// pixels go to the scaler's own buffer or to one the caller gives (the
// window's surface, so that a frame is not copied once more).

#include <array>
#include <cstdint>
#include <vector>

#include "host/screen/screen_dots.h"
#include "host/window/picture/filter.h"

namespace host {

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Where the picture sits in a window of `width` x `height` pixels: the
// largest 4:3 area, centred (for nearest the largest whole multiples that
// keep close to 4:3).
PictureRect picture_rect(Filter filter, int width, int height);

// A span of output rows, [first, end).
struct RowSpan {
  int first = 0, end = 0;
  bool empty() const { return end <= first; }
};

class PictureScaler {
 public:
  PictureScaler(Filter filter, int width, int height, uint32_t lit, uint32_t dark);

  // Takes the next picture; converts the rows that differ from the last one
  // (all of them the first time) and returns the output rows that changed.
  RowSpan update(const ScreenDots& dots);

  // Converts into `pixels`, `pitch` pixels a row, from now on (nullptr: the
  // scaler's own buffer). A new place gets every row at the next update.
  void draw_into(uint32_t* pixels, int pitch);
  // The next update converts every row (the pixels were lost or covered).
  void forget() { first_ = true; }

  int width() const { return width_; }
  int height() const { return height_; }
  Filter filter() const { return filter_; }
  // The pixels drawn into (none before the first update or draw_into).
  const uint32_t* pixels() const { return out_; }  // pitch() per row
  // The same pixels, for drawing over the picture (a notice); the next
  // update converts only rows whose dots changed, so what is drawn stays
  // until forget().
  uint32_t* pixels() { return out_; }
  int pitch() const { return pitch_; }

 private:
  // One output coordinate: the dot it starts in and how much (0..255) of
  // the next dot it shows.
  struct Tap {
    int index = 0;
    int weight = 0;
    friend bool operator==(const Tap&, const Tap&) = default;
  };
  // A run of output columns: `count` pixels that show dot `index` alone,
  // then, when `weight` is not 0, one pixel that blends it with the next.
  struct Run {
    int index = 0;
    int count = 0;
    int weight = 0;
  };
  static std::vector<Tap> taps(Filter filter, int dots, int pixels);
  static std::vector<Run> runs(const std::vector<Tap>& columns);
  bool shows(int y, int first_dot_row, int last_dot_row) const;
  void convert_row(const ScreenDots& dots, int y);

  Filter filter_;
  int width_, height_;
  std::vector<Tap> rows_;
  std::vector<Run> columns_;
  std::array<uint32_t, 256> palette_{};  // dark blended towards lit
  static constexpr int SHORT_RUN = 4;
  std::vector<uint32_t> own_;
  uint32_t* out_;
  int pitch_;
  std::vector<uint32_t> row_;  // the row converted last, and SHORT_RUN more
  bool streamed_;              // rows written past the caches
  ScreenDots last_{};
  bool first_ = true;
};

}  // namespace host
