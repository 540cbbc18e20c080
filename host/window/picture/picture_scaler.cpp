// SPDX-License-Identifier: MIT
#include "host/window/picture/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

constexpr int DOTS_W = ScreenDots::WIDTH;
constexpr int DOTS_H = ScreenDots::HEIGHT;
constexpr int PICTURE_W = 640;  // the 4:3 picture at scale 1
constexpr int PICTURE_H = 480;

// a / 255, rounded, for a up to 255 * 255.
constexpr int div255(int a) { return (a + 128 + ((a + 128) >> 8)) >> 8; }

uint32_t blend(uint32_t dark, uint32_t lit, int weight) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = int(dark >> shift) & 0xFF;
    const int l = int(lit >> shift) & 0xFF;
    out |= uint32_t(div255(d * (255 - weight) + l * weight)) << shift;
  }
  return out;
}

PictureRect centred(int width, int height, int w, int h) {
  return PictureRect{(width - w) / 2, (height - h) / 2, w, h};
}

PictureRect fitted(int width, int height) {
  const int w = std::min(width, height * PICTURE_W / PICTURE_H);
  return centred(width, height, std::max(w, 1), std::max(w * PICTURE_H / PICTURE_W, 1));
}

// Pictures this large are written past the caches: they go to the display,
// not back to the processor, and are larger than a cache would keep, so
// filling one then costs a write of each pixel and no read.
constexpr size_t STREAMED_BYTES = size_t(4) << 20;

// A converted row to its place in the picture.
void put_row(uint32_t* to, const uint32_t* from, int n, bool streamed) {
  if (!streamed) {
    std::memcpy(to, from, size_t(n) * sizeof(uint32_t));
    return;
  }
#if defined(__SSE2__)
  int x = 0;
  for (; x < n && (reinterpret_cast<uintptr_t>(to + x) & 15) != 0; ++x) to[x] = from[x];
  for (; x + 4 <= n; x += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
  for (; x < n; ++x) to[x] = from[x];
#else
  std::memcpy(to, from, size_t(n) * sizeof(uint32_t));
#endif
}

}  // namespace

PictureRect picture_rect(Filter filter, int width, int height) {
  if (filter != Filter::Nearest) return fitted(width, height);
  const int across = width / DOTS_W;
  const int down = height / DOTS_H;
  if (across < 1 || down < 1) return fitted(width, height);
  // A dot is 2.4 times as tall as it is wide at 4:3: the nearest whole
  // numbers that fit.
  const int rows = std::min(down, std::max(1, int(std::lround(across * 2.4))));
  const int columns = std::min(across, std::max(1, int(std::lround(rows / 2.4))));
  return centred(width, height, columns * DOTS_W, rows * DOTS_H);
}

PictureScaler::PictureScaler(Filter filter, int width, int height, uint32_t lit, uint32_t dark)
    : filter_(filter),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rows_(taps(filter, DOTS_H, height_)),
      columns_(runs(taps(filter, DOTS_W, width_))),
      out_(nullptr),  // the scaler's own buffer is made only when drawn into
      pitch_(width_),
      row_(size_t(width_) + SHORT_RUN),
      streamed_(size_t(width_) * size_t(height_) * sizeof(uint32_t) >= STREAMED_BYTES) {
  for (int w = 0; w < 256; ++w) palette_[size_t(w)] = blend(dark, lit, w);
}

void PictureScaler::draw_into(uint32_t* pixels, int pitch) {
  if (!pixels) {
    if (own_.empty()) own_.resize(size_t(width_) * size_t(height_));
    pixels = own_.data();
    pitch = width_;
  }
  if (pixels == out_ && pitch == pitch_) return;
  out_ = pixels;
  pitch_ = pitch;
  first_ = true;
  if (out_ != own_.data()) own_ = {};  // not needed while drawing elsewhere
}

std::vector<PictureScaler::Tap> PictureScaler::taps(Filter filter, int dots, int pixels) {
  std::vector<Tap> out(static_cast<size_t>(pixels));
  const bool shrinking = pixels < dots;
  for (int x = 0; x < pixels; ++x) {
    Tap& t = out[size_t(x)];
    if (filter == Filter::Nearest) {
      t.index = int((int64_t(2 * x + 1) * dots) / (2 * int64_t(pixels)));
    } else if (filter == Filter::Smooth || shrinking) {
      // Bilinear: the pixel's centre between the two nearest dot centres.
      const double u = std::clamp((x + 0.5) * dots / pixels - 0.5, 0.0, double(dots - 1));
      t.index = int(u);
      t.weight = int(std::lround((u - t.index) * 255));
    } else {
      // By area: the pixel [x, x+1) covers dots from x*dots/pixels on; when
      // the next dot's edge falls inside it, the part past that edge.
      t.index = int(int64_t(x) * dots / pixels);
      const int64_t past = int64_t(x + 1) * dots - int64_t(t.index + 1) * pixels;
      if (past > 0) t.weight = int((past * 255 + dots / 2) / dots);
    }
    t.index = std::min(t.index, dots - 1);
  }
  return out;
}

std::vector<PictureScaler::Run> PictureScaler::runs(const std::vector<Tap>& columns) {
  std::vector<Run> out;
  for (const Tap& t : columns) {
    const bool open = !out.empty() && out.back().index == t.index && out.back().weight == 0;
    if (!open) out.push_back(Run{t.index, 0, 0});
    if (t.weight == 0) {
      if (open) {
        ++out.back().count;
      } else {
        out.back().count = 1;
      }
    } else {
      out.back().weight = t.weight;
    }
  }
  return out;
}

RowSpan PictureScaler::update(const ScreenDots& dots) {
  if (!out_) draw_into(nullptr, 0);
  int first = DOTS_H, last = -1;
  for (int r = 0; r < DOTS_H; ++r) {
    const auto row = size_t(r) * DOTS_W;
    if (!first_ && std::memcmp(&dots.dots[row], &last_.dots[row], DOTS_W) == 0) continue;
    first = std::min(first, r);
    last = r;
  }
  first_ = false;
  last_ = dots;
  RowSpan span{height_, 0};
  if (last < 0) return RowSpan{};
  for (int y = 0; y < height_; ++y) {
    if (!shows(y, first, last)) continue;
    span.first = std::min(span.first, y);
    span.end = y + 1;
    convert_row(dots, y);
  }
#if defined(__SSE2__)
  if (streamed_) _mm_sfence();  // the streamed rows are in memory before they are shown
#endif
  return span;
}

// True when output row y shows a dot row from first to last.
bool PictureScaler::shows(int y, int first, int last) const {
  const Tap& t = rows_[size_t(y)];
  if (t.index > last) return false;
  return t.index >= first || (t.weight > 0 && t.index + 1 >= first);
}

void PictureScaler::convert_row(const ScreenDots& dots, int y) {
  uint32_t* out = out_ + size_t(y) * size_t(pitch_);
  const Tap& tap = rows_[size_t(y)];
  // The same as the row above, which this update converted too (whether a
  // row is converted depends on its tap alone) and which row_ still holds.
  if (y > 0 && rows_[size_t(y - 1)] == tap) {
    put_row(out, row_.data(), width_, streamed_);
    return;
  }
  // How lit each dot column is in this row (0..255); one column more so
  // that the last dot's right-hand neighbour is itself.
  std::array<int, DOTS_W + 1> lit;
  const uint8_t* upper = &dots.dots[size_t(tap.index) * DOTS_W];
  const uint8_t* lower = &dots.dots[size_t(std::min(tap.index + 1, DOTS_H - 1)) * DOTS_W];
  for (int i = 0; i < DOTS_W; ++i)
    lit[size_t(i)] = int(upper[i] != 0) * (255 - tap.weight) + int(lower[i] != 0) * tap.weight;
  lit[DOTS_W] = lit[DOTS_W - 1];
  // Most pixels show one dot alone: their colour straight from the palette.
  std::array<uint32_t, DOTS_W> colour;
  for (int i = 0; i < DOTS_W; ++i) colour[size_t(i)] = palette_[size_t(lit[size_t(i)])];
  // Built in a row of its own with room past the end, so that short runs
  // (the most: up to 4 pixels a dot) are four plain stores.
  uint32_t* at = row_.data();
  for (const Run& run : columns_) {
    const uint32_t c = colour[size_t(run.index)];
    if (run.count <= SHORT_RUN) {
      for (int i = 0; i < SHORT_RUN; ++i) at[i] = c;
      at += run.count;
    } else {
      at = std::fill_n(at, run.count, c);
    }
    if (run.weight == 0) continue;
    const int v = lit[size_t(run.index)] * (255 - run.weight) + lit[size_t(run.index) + 1] * run.weight;
    *at++ = palette_[size_t(div255(v))];
  }
  put_row(out, row_.data(), width_, streamed_);
}

}  // namespace host
