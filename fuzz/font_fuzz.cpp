// SPDX-License-Identifier: MIT
// Font images through gk_set_font and gk_draw_string: the first byte picks
// the face, the path and the size, the rest is the font image.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <vector>

#include "fuzz/kernel_harness.h"
#include "fuzz/seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto& pc = gk::fuzz::KernelHarness::instance();
  pc.reset();
  const uint8_t pick = data[0];
  const pc::FarPtr font = pc.load_buffer(data + 1, size - 1);
  const pc::FarPtr text = pc.string("Quick brown fox 0123 !@#\x7f\x80\xff");
  const uint16_t paths[] = {0, 900, 1800, 2700, 450, 3599};
  pc.call(gk::Op::SET_FONT, {font.offset, font.segment});
  pc.call(gk::Op::SET_TEXT_FACE, {uint16_t((pick & 0x0F) | ((pick & 0x10) << 3))});
  pc.call(gk::Op::SET_UNDERLINE, {uint16_t((pick >> 5) & 3)});
  pc.call(gk::Op::SET_UNDERLINE_GAP, {uint16_t(pick & 3)});
  pc.call(gk::Op::SET_TEXT_PATH, {paths[pick % 6]});
  pc.call(gk::Op::SET_TEXT_SLANT, {uint16_t((pick & 0x40) ? 300 : 0)});
  pc.call(gk::Op::SET_CHAR_SIZE, {uint16_t(1 + pick % 200), uint16_t(1 + (pick * 7) % 180)});
  pc.call(gk::Op::SET_TEXT_MODE, {uint16_t(pick >> 5)});
  pc.call(gk::Op::MOVE_TO, {320, 100});
  pc.call(gk::Op::DRAW_STRING, {text.offset, text.segment, gk::POINTER_MARK});
  pc.check_guard();
  return 0;
}

// The shipped fonts, each with a few different picks in front.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  std::vector<std::vector<uint8_t>> seeds;
#ifdef VELLO_FONTS_DIR
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(VELLO_FONTS_DIR)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".FNT" || ext == ".VEC")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> font((std::istreambuf_iterator<char>(in)), {});
    for (uint8_t pick : {0x00, 0x93, 0x5A}) {
      std::vector<uint8_t> seed{pick};
      seed.insert(seed.end(), font.begin(), font.end());
      seeds.push_back(std::move(seed));
    }
  }
#endif
  return seeds;
}
