// SPDX-License-Identifier: MIT
// Renders the picture of the fill patterns, dash styles and line ends for
// docs/formats.md with the kernel itself, through its call interface.
//
//   gk_render_docs OUT.png
//
// Patterns 0..31 stand in two rows of swatches, left to right; under them
// the dash styles 0..7 top down, then line ends 0, 1 and 2 side by side.

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "gk/call.h"
#include "gk/kernel.h"
#include "gk/ops.h"
#include "pc/bios/bios.h"
#include "pc/devices/cga.h"
#include "pc/machine.h"
#include "picture/png_writer.h"

namespace {

constexpr uint16_t KERNEL_SEGMENT = 0x3000;
constexpr uint16_t DATA_SEGMENT = 0x4000;

class Caller {
 public:
  explicit Caller(pc::Machine& m) : m_(m) {}

  uint32_t operator()(gk::Op op, std::initializer_list<uint16_t> words = {}) {
    return gk::call_kernel(m_.cpu(), op, words);
  }

  // A KernelRect at a fixed place of the data segment.
  pc::FarPtr rect(int l, int t, int r, int b) {
    const pc::FarPtr p{0, DATA_SEGMENT};
    const int v[] = {l, t, r, b};
    for (int i = 0; i < 4; ++i) m_.memory().write16(p.plus(2 * i), uint16_t(v[i]));
    return p;
  }

 private:
  pc::Machine& m_;
};

void draw(pc::Machine& machine) {
  Caller call(machine);
  const pc::FarPtr bounds = call.rect(0, 0, 0, 0);
  call(gk::Op::OPEN_SCREEN, {bounds.offset, bounds.segment});
  for (int n = 0; n < 32; ++n) {
    const int x = 4 + 40 * (n % 16), y = 4 + 48 * (n / 16);
    pc::FarPtr r = call.rect(x, y, x + 31, y + 39);
    call(gk::Op::FILL_RECT, {r.offset, r.segment, uint16_t(n)});
    call(gk::Op::FRAME_RECT, {r.offset, r.segment});
  }
  for (int dash = 0; dash < 8; ++dash) {
    const int y = 108 + 8 * dash;
    call(gk::Op::SET_LINE_DASH, {uint16_t(dash)});
    call(gk::Op::MOVE_TO, {20, uint16_t(y)});
    call(gk::Op::LINE_TO, {619, uint16_t(y)});
  }
  call(gk::Op::SET_LINE_DASH, {0});
  call(gk::Op::SET_PEN_SIZE, {3, 3});
  for (int end = 0; end < 3; ++end) {
    const uint16_t x = uint16_t(60 + 200 * end);
    call(gk::Op::SET_LINE_END, {uint16_t(end)});
    call(gk::Op::MOVE_TO, {x, 186});
    call(gk::Op::LINE_TO, {uint16_t(x + 120), 178});
  }
}

// The screen as grey pixels, each row twice, black dots on white.
void write_png(const pc::Memory& memory, const char* path) {
  picture::PngFormat format;
  format.width = 640;
  format.height = 400;
  format.pixels = picture::PngPixels::Grey8;
  const auto video = pc::Cga::video(memory);
  picture::write_png(path, format, [&](int y, uint8_t* row) {
    for (int x = 0; x < 640; ++x) {
      const bool set = (video[pc::cga_graphics_offset(x, y / 2)] >> (7 - (x & 7))) & 1;
      row[x] = set ? 0 : 255;
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gk_render_docs OUT.png\n");
    return 2;
  }
  pc::Machine machine;
  pc::install_bios(machine);
  gk::install_kernel(machine, KERNEL_SEGMENT);
  draw(machine);
  try {
    write_png(machine.memory(), argv[1]);
  } catch (const picture::PngError& e) {
    std::fprintf(stderr, "gk_render_docs: %s\n", e.what());
    return 1;
  }
  return 0;
}
