// SPDX-License-Identifier: MIT
// Font images through gk_check_font and the text drawing operations. Four
// bytes of settings come first, the font image after them:
//   0  the text face (bold, italic, underline, strikeout, proportional)
//   1  bits 0-1 the underline kind, 2-3 its gap, 4-6 the write mode,
//      7 a slant
//   2  bits 0-2 the path, 3-4 how the text is drawn (gk_draw_string,
//      gk_draw_text, gk_draw_char, or only checked), 5-6 where the image
//      lies (free memory, a null pointer, across the top of memory)
//   3  the character size

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/kernel_harness.h"
#include "fuzz/seeds.h"

namespace {

using gk::fuzz::KernelHarness;

constexpr size_t SETTINGS = 4;
constexpr uint16_t PATHS[] = {0, 900, 1800, 2700, 450, 3599, 1350, 2250};
// A font across the top of memory: its header starts this far below it,
// and at most WRAPPED_BYTES come after it, over the vectors of the
// processor's own faults (0 to 3), which nothing raises during a kernel
// call; the timer's and the BIOS's stay as they are.
constexpr uint32_t BELOW_TOP = 40;
constexpr uint32_t WRAPPED_BYTES = 16;
const char TEXT[] = "Quick brown fox 0123 !@#\x7f\x80\xff";

enum Drawing : uint8_t { STRING = 0, TEXT_RUN = 1, ONE_CHAR = 2, CHECK_ONLY = 3 };
enum Placement : uint8_t { FREE = 0, NULL_POINTER = 1, ACROSS_TOP = 2 };

pc::FarPtr place_font(KernelHarness& pc, const uint8_t* image, size_t size, uint8_t placement) {
  switch (placement) {
    case NULL_POINTER: return pc::FarPtr{0, 0};
    case ACROSS_TOP:
      return pc.load_buffer(image, std::min<size_t>(size, BELOW_TOP + WRAPPED_BYTES), pc::MEMORY_SIZE - BELOW_TOP,
                            false);
    default: return pc.load_buffer(image, size);
  }
}

void draw(KernelHarness& pc, uint8_t how) {
  const pc::FarPtr text = pc.string(TEXT);
  switch (how) {
    case STRING: pc.call(gk::Op::DRAW_STRING, {text.offset, text.segment, gk::POINTER_MARK}); break;
    case TEXT_RUN: pc.call(gk::Op::DRAW_TEXT, {text.offset, text.segment, gk::POINTER_MARK, 3, uint16_t(sizeof TEXT - 4)}); break;
    case ONE_CHAR: pc.call(gk::Op::DRAW_CHAR, {uint16_t(TEXT[1])}); break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < SETTINGS) return 0;
  auto& pc = KernelHarness::instance();
  pc.reset();
  const uint8_t face = data[0], lines = data[1], path = data[2], char_size = data[3];
  const pc::FarPtr font = place_font(pc, data + SETTINGS, size - SETTINGS, (path >> 5) & 3);
  pc.call(gk::Op::CHECK_FONT, {font.offset, font.segment, uint16_t(size - SETTINGS)});
  pc.call(gk::Op::SET_FONT, {font.offset, font.segment});
  pc.call(gk::Op::SET_TEXT_FACE, {face});
  pc.call(gk::Op::SET_UNDERLINE, {uint16_t(lines & 3)});
  pc.call(gk::Op::SET_UNDERLINE_GAP, {uint16_t((lines >> 2) & 3)});
  pc.call(gk::Op::SET_TEXT_MODE, {uint16_t((lines >> 4) & 7)});
  pc.call(gk::Op::SET_TEXT_SLANT, {uint16_t((lines & 0x80) ? 300 : 0)});
  pc.call(gk::Op::SET_TEXT_PATH, {PATHS[path & 7]});
  pc.call(gk::Op::SET_TEXT_ANGLE, {0});
  pc.call(gk::Op::SET_CHAR_SIZE, {uint16_t(1 + char_size % 200), uint16_t(1 + (char_size * 7) % 180)});
  pc.call(gk::Op::MOVE_TO, {320, 100});
  draw(pc, (path >> 3) & 3);
  pc.check_guard();
  return 0;
}

namespace {

struct Settings {
  uint8_t face, lines, path, char_size;
};

uint8_t lines_of(int underline, int gap, int mode, bool slant) {
  return uint8_t(underline | gap << 2 | mode << 4 | (slant ? 0x80 : 0));
}
uint8_t path_of(int path, Drawing how, Placement where = FREE) { return uint8_t(path | how << 3 | where << 5); }

// Between them: every face bit, underline kind and mode, each path, the
// three ways of drawing, slanted and upright, small and large sizes.
const Settings SETTINGS_CASES[] = {
    {0x00, lines_of(1, 0, 0, false), path_of(0, STRING), 0},
    {0x85, lines_of(1, 3, 1, false), path_of(1, TEXT_RUN), 37},
    {0x06, lines_of(2, 1, 2, true), path_of(0, STRING), 90},
    {0x8C, lines_of(3, 2, 3, false), path_of(3, ONE_CHAR), 150},
    {0x0F, lines_of(2, 0, 4, true), path_of(0, STRING), 199},
    {0x81, lines_of(0, 1, 5, false), path_of(5, TEXT_RUN), 12},
    {0x04, lines_of(3, 3, 6, false), path_of(0, STRING), 64},
    {0x8A, lines_of(1, 2, 7, true), path_of(2, STRING), 120},
    {0x0A, lines_of(1, 0, 0, false), path_of(4, STRING), 33},
    {0x82, lines_of(2, 3, 2, true), path_of(6, STRING), 77},
    {0x08, lines_of(1, 1, 1, false), path_of(7, STRING), 5},
};

std::vector<uint8_t> with_settings(const Settings& s, const std::vector<uint8_t>& font) {
  std::vector<uint8_t> seed(SETTINGS + font.size());
  seed[0] = s.face, seed[1] = s.lines, seed[2] = s.path, seed[3] = s.char_size;
  std::copy(font.begin(), font.end(), seed.begin() + SETTINGS);
  return seed;
}

void put16(std::vector<uint8_t>& image, size_t at, int v) {
  image[at] = uint8_t(v);
  image[at + 1] = uint8_t(v >> 8);
}

// A cell font with an advance table, a layout no shipped font uses: cells
// of `width` x 16 dots for '0'..'9', each a box as wide as its advance.
std::vector<uint8_t> cell_font_with_advances(int width) {
  constexpr int FIRST = '0', COUNT = 10, HEADER = 96, HEIGHT = 16;
  const int row_bytes = (width + 7) / 8, glyph_bytes = row_bytes * HEIGHT;
  std::vector<uint8_t> image(size_t(HEADER + COUNT + COUNT * glyph_bytes), 0);
  std::memcpy(image.data(), "VFNT", 4);
  image[4] = 1;
  put16(image, 6, int(image.size()));
  image[8] = FIRST;
  image[9] = FIRST + COUNT - 1;
  put16(image, 10, HEADER + COUNT);
  put16(image, 12, HEADER);
  put16(image, 14, glyph_bytes);
  std::memcpy(image.data() + 16, "ADVANCES", 8);
  put16(image, 86, width);
  put16(image, 88, HEIGHT);
  put16(image, 92, 12);
  put16(image, 94, 4);
  for (int c = 0; c < COUNT; ++c) {
    const int advance = width - c % 6;
    image[size_t(HEADER + c)] = uint8_t(advance);
    for (int row = 0; row < HEIGHT; ++row)
      for (int dot = 0; dot < advance; dot += 1 + row % 3)
        image[size_t(HEADER + COUNT + c * glyph_bytes + row * row_bytes + dot / 8)] |= uint8_t(0x80 >> (dot % 8));
  }
  return image;
}

// Header fields set to values the checks refuse, each in its own copy of
// a font: the signature, the version, the layout, the image size, the
// character range, a metric, the ascent and descent, the glyph stride and
// the tables' offsets.
struct Patch {
  size_t at;
  int value;
  int bytes;
};
const Patch HEADER_PATCHES[] = {
    {0, 'X', 1}, {4, 2, 1}, {5, 7, 1}, {6, 60000, 2}, {6, 50, 2}, {8, 200, 1}, {86, 300, 2},
    {86, 0, 2}, {92, 1, 2}, {14, 3, 2}, {10, 65000, 2}, {12, 65000, 2},
};

std::vector<uint8_t> patched(std::vector<uint8_t> image, const Patch& p) {
  if (p.bytes == 1)
    image[p.at] = uint8_t(p.value);
  else
    put16(image, p.at, p.value);
  return image;
}

std::vector<std::vector<uint8_t>> shipped_fonts() {
  std::vector<std::vector<uint8_t>> fonts;
#ifdef VELLO_FONTS_DIR
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(VELLO_FONTS_DIR)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".FNT" || ext == ".VEC")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    fonts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
#endif
  return fonts;
}

}  // namespace

// The shipped fonts, each drawn with two of the settings; cell fonts with
// an advance table, one of them wider than a row word; fonts with a damaged header; no font at all, and one
// across the top of memory.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  std::vector<std::vector<uint8_t>> seeds;
  const auto fonts = shipped_fonts();
  constexpr size_t N = std::size(SETTINGS_CASES);
  for (size_t i = 0; i < fonts.size(); ++i) {
    seeds.push_back(with_settings(SETTINGS_CASES[i % N], fonts[i]));
    seeds.push_back(with_settings(SETTINGS_CASES[(i + N / 2 + 1) % N], fonts[i]));
  }
  const std::vector<uint8_t> small = cell_font_with_advances(8), wide = cell_font_with_advances(72);
  for (const Settings& s : SETTINGS_CASES) {
    seeds.push_back(with_settings(s, small));
    seeds.push_back(with_settings(s, wide));
  }
  for (const Patch& p : HEADER_PATCHES) seeds.push_back(with_settings(SETTINGS_CASES[0], patched(small, p)));
  seeds.push_back(with_settings({0, 0, path_of(0, STRING, NULL_POINTER), 0}, {}));
  seeds.push_back(with_settings({0, 0, path_of(0, STRING, ACROSS_TOP), 0}, small));
  seeds.push_back(with_settings({0, 0, path_of(0, CHECK_ONLY), 0}, small));
  return seeds;
}
