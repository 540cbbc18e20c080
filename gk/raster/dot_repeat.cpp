// SPDX-License-Identifier: MIT
#include "gk/raster/dot_repeat.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gk/raster/byte_vectors.h"
#include "gk/raster/source_dots.h"

namespace gk {

namespace {

// For factors 1..8, each byte of source dots as its k destination bytes.
using RepeatTable = std::array<std::array<uint8_t, MAX_REPEAT>, 256>;

constexpr std::array<RepeatTable, MAX_REPEAT> make_repeat_tables() {
  std::array<RepeatTable, MAX_REPEAT> tables{};
  for (int k = 1; k <= MAX_REPEAT; ++k)
    for (int v = 0; v < 256; ++v)
      for (int i = 0; i < 8 * k; ++i)
        if (v & (0x80 >> (i / k)))
          tables[size_t(k - 1)][size_t(v)][size_t(i >> 3)] |= uint8_t(0x80 >> (i & 7));
  return tables;
}

constexpr std::array<RepeatTable, MAX_REPEAT> REPEAT_TABLES = make_repeat_tables();

// Four dots (bits 3..0) as a byte of each dot twice; the same steps work on
// sixteen bytes at once.
template <class T>
constexpr T double_nibbles(T n) {
  n = T((n | n << 2) & 0x33);
  n = T((n | n << 1) & 0x55);
  return T(n | n << 1);
}

// Sixteen bytes of dots as the 32 bytes of those dots doubled: the doubled
// high and low nibbles of each byte, interleaved.
void double_16(const uint8_t* dots, uint8_t* out) {
  const Bytes16 v = load16(dots);
  const Bytes16 high = double_nibbles(Bytes16(v >> 4)), low = double_nibbles(Bytes16(v & 0x0F));
  store16(out, __builtin_shufflevector(high, low, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22,
                                       7, 23));
  store16(out + 16, __builtin_shufflevector(high, low, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                            29, 14, 30, 15, 31));
}

// Processors with a byte shuffle (SSSE3, on every x86-64 of the last
// fifteen years) look each half byte's doubled byte up in a table of
// sixteen, instead of spreading its bits by shifts and masks.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define GK_SHUFFLED_DOUBLING 1

constexpr Bytes16 DOUBLED_NIBBLES = {0x00, 0x03, 0x0C, 0x0F, 0x30, 0x33, 0x3C, 0x3F,
                                     0xC0, 0xC3, 0xCC, 0xCF, 0xF0, 0xF3, 0xFC, 0xFF};

[[gnu::target("ssse3")]] inline void double_16_shuffled(const uint8_t* dots, uint8_t* out) {
  const Bytes16 v = load16(dots);
  const Bytes16 high = __builtin_shuffle(DOUBLED_NIBBLES, Bytes16(v >> 4));
  const Bytes16 low = __builtin_shuffle(DOUBLED_NIBBLES, Bytes16(v & 0x0F));
  store16(out, __builtin_shufflevector(high, low, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22,
                                       7, 23));
  store16(out + 16, __builtin_shufflevector(high, low, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                            29, 14, 30, 15, 31));
}

[[gnu::target("ssse3"), gnu::noinline]] void double_bytes_shuffled(const uint8_t* dots, size_t count,
                                                                   uint8_t* out) {
  for (size_t j = 0; j + 16 < count; j += 16) double_16_shuffled(dots + j, out + 2 * j);
  double_16_shuffled(dots + count - 16, out + 2 * (count - 16));
}
#endif

// Doubling, the common magnification, sixteen source bytes at a time; the
// last sixteen overlap the ones before (doing some bytes twice over).
void double_bytes(const uint8_t* dots, size_t count, uint8_t* out) {
  if (count < 16) {
    uint8_t in[16] = {}, doubled[32];
    std::memcpy(in, dots, count);
    double_16(in, doubled);
    std::memcpy(out, doubled, 2 * count);
    return;
  }
#if defined(GK_SHUFFLED_DOUBLING)
  if (__builtin_cpu_supports("ssse3")) {
    double_bytes_shuffled(dots, count, out);
    return;
  }
#endif
  for (size_t j = 0; j + 16 < count; j += 16) double_16(dots + j, out + 2 * j);
  double_16(dots + count - 16, out + 2 * (count - 16));
}

template <int K>
void repeat_bytes(const uint8_t* dots, size_t count, uint8_t* at) {
  const RepeatTable& table = REPEAT_TABLES[K - 1];
  for (size_t j = 0; j < count; ++j, at += K) std::memcpy(at, table[dots[j]].data(), K);
}

}  // namespace

void repeat_dots(int factor, const uint8_t* dots, size_t count, uint8_t* out) {
  switch (factor) {
    case 1: std::memcpy(out, dots, count); break;
    case 2: double_bytes(dots, count, out); break;
    case 3: repeat_bytes<3>(dots, count, out); break;
    case 4: repeat_bytes<4>(dots, count, out); break;
    case 5: repeat_bytes<5>(dots, count, out); break;
    case 6: repeat_bytes<6>(dots, count, out); break;
    case 7: repeat_bytes<7>(dots, count, out); break;
    default: repeat_bytes<8>(dots, count, out); break;
  }
}

DotRepeat::DotRepeat(int factor, int from_left, int to_left, int area_left, int area_right,
                     int source_width)
    : factor_(factor), source_width_(source_width) {
  // The first destination dot wanted lies within the k dots of source dot
  // q0; the repeated row starts at the first of those k dots, with a lead
  // byte in front when that dot lies past the built row's first dot.
  const int q0 = (area_left - to_left) / factor, q1 = (area_right - to_left) / factor;
  const int repeat_start = to_left + q0 * factor;
  const int first_byte_dot = 8 * (area_left >> 3);
  first_source_ = from_left + q0;
  columns_ = size_t((area_right >> 3) - (area_left >> 3) + 1);
  lead_ = repeat_start > first_byte_dot ? 1 : 0;
  const int offset = first_byte_dot - repeat_start + 8 * lead_;
  skip_bytes_ = size_t(offset >> 3);
  skip_dots_ = offset & 7;
  dots_.assign(size_t(q1 - q0 + 8) / 8, 0);
  // Beyond eight, each source byte's bytes are stored sixteen at a time.
  const size_t slack = factor > MAX_REPEAT ? 16 : 0;
  if (lead_ || offset || slack)
    wide_.assign(std::max(size_t(lead_) + dots_.size() * size_t(factor) + slack,
                          skip_bytes_ + columns_ + 1),
                 0);
  if (factor > MAX_REPEAT) make_half_tables();
}

// For each four dots of the first half of a source byte (then of the
// second), its destination dots in the byte's 8k, built value by value from
// the value without its lowest dot.
void DotRepeat::make_half_tables() {
  uint8_t runs[8][16] = {};
  for (int p = 0; p < 8; ++p)
    for (int i = p * factor_; i < (p + 1) * factor_; ++i)
      runs[p][i >> 3] = uint8_t(runs[p][i >> 3] | (0x80 >> (i & 7)));
  halves_.assign(32, Bytes16{});
  for (int half = 0; half < 2; ++half)
    for (int v = 1; v < 16; ++v) {
      const int low_bit = __builtin_ctz(unsigned(v));
      halves_[size_t(16 * half + v)] =
          halves_[size_t(16 * half + (v & (v - 1)))] | load16(runs[4 * half + 3 - low_bit]);
    }
}

void DotRepeat::repeat_by_halves(const uint8_t* dots, uint8_t* out) const {
  const Bytes16* halves = halves_.data();
  const size_t k = size_t(factor_);
  for (size_t j = 0; j < dots_.size(); ++j, out += k)
    store16(out, halves[dots[j] >> 4] | halves[16 + (dots[j] & 0x0F)]);
}

void DotRepeat::build(std::span<const uint8_t> line, uint8_t* out) {
  const uint8_t* dots =
      source_dots(line, source_width_, first_source_, dots_.data(), dots_.size());
  if (wide_.empty()) {
    // On the built row's grid, at most eight times: the repeated dots are
    // the row (those past its end, up to one source byte's worth, are not
    // wanted).
    const size_t whole = std::min(dots_.size(), columns_ / size_t(factor_));
    repeat_dots(factor_, dots, whole, out);
    if (whole * size_t(factor_) < columns_) {
      uint8_t tail[MAX_REPEAT];
      repeat_dots(factor_, dots + whole, 1, tail);
      std::memcpy(out + whole * size_t(factor_), tail, columns_ - whole * size_t(factor_));
    }
    return;
  }
  if (factor_ > MAX_REPEAT) {
    repeat_by_halves(dots, wide_.data() + lead_);
  } else {
    repeat_dots(factor_, dots, dots_.size(), wide_.data() + lead_);
  }
  join_shifted(wide_.data() + skip_bytes_, skip_dots_, out, columns_);
}

}  // namespace gk
