// SPDX-License-Identifier: MIT
#include "tests/programs_text_fonts/booted/kernel_reference.h"

#include "gk/raster/bitmap_desc.h"
#include "pc/devices/cga.h"

namespace vellomatic::testing {

namespace {

// The copy's descriptor lies where a CGA PC has no memory of its own use.
constexpr pc::FarPtr DESC{0x0000, 0xA000};
// The table shares the descriptor's segment and starts behind it: 200 far pointers of 4 bytes fill
// offsets 0x0020 to 0x033F.
constexpr uint16_t ROW_TABLE = 0x0020;
constexpr int WIDTH = 640, HEIGHT = 200, LINE_BYTES = 80;
// Both edges are inclusive, so rows 0 to 186 give the 187 lines that the tests compare. Only
// draw() uses this clip; clear() takes its area as given.
constexpr gk::ClipRect TEXT_AREA{0, 0, 639, 186};

}  // namespace

KernelReference::KernelReference(const pc::Memory& memory)
    : memory_(std::make_unique<pc::Memory>()) {
  const auto all = memory.span(0u, pc::MEMORY_SIZE);
  std::copy(all.begin(), all.end(), memory_->span(0u, pc::MEMORY_SIZE).begin());
  gk::BitmapDescWords d{};
  d.on_screen = 1;
  d.bytes_per_row = LINE_BYTES;
  d.width = WIDTH;
  d.rows = HEIGHT;
  d.bits_per_dot = 1;
  d.planes = 1;
  d.row_table_offset = ROW_TABLE;
  d.row_table_segment = DESC.segment;
  memory_->write_record(DESC.linear(), d);
  // CGA graphics rows are interleaved, odd rows lying 0x2000 above even ones, so each row needs
  // its own pointer: row 3 starts at 0x2050.
  for (int y = 0; y < HEIGHT; ++y)
    memory_->write_far(pc::FarPtr{uint16_t(ROW_TABLE + 4 * y), DESC.segment},
                       pc::FarPtr{uint16_t(pc::cga_graphics_offset(0, y)), pc::CGA_SEGMENT});
  // The surface comes last, when the descriptor and row table are already in the copy. It works on
  // memory_, never on the running PC.
  screen_.emplace(*memory_, DESC);
}

void KernelReference::draw(const gk::text::TextState& state, int x, int y, std::string_view text) {
  gk::text::PenRun run;
  for (char c : text) {
    const gk::text::Advance step =
        gk::text::draw_char(*screen_, TEXT_AREA, state, x, y, uint8_t(c));
    run.advance(x, y, step);
  }
}

void KernelReference::clear(const gk::ClipRect& area) {
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) screen_->set(x, y, false);
}

std::vector<uint8_t> KernelReference::lines(int first, int count) const {
  std::vector<uint8_t> out;
  // Walking rows by y undoes the interleave: byte b of row y lands at index 80 * (y - first) + b.
  for (int y = first; y < first + count; ++y)
    for (int b = 0; b < LINE_BYTES; ++b)
      out.push_back(memory_->read8((uint32_t(pc::CGA_SEGMENT) << 4) + pc::cga_graphics_offset(8 * b, y)));
  return out;
}

}  // namespace vellomatic::testing
