// SPDX-License-Identifier: MIT
#include "gk/kernel/kernel_core.h"

#include <algorithm>

#include "gk/raster/bitmap_desc.h"
#include "pc/devices/cga.h"

namespace gk {

// Builds the kernel object and holds the services that operations share: characters, cursor
// placement, resetting and BIOS calls. The screen descriptor is written while the members are
// being initialised, because the screen surface is made from its address; the function doing so is
// static and needs no finished object.
Kernel::Kernel(pc::Machine& machine, uint16_t segment, KernelOptions options)
    : machine_(machine),
      segment_(segment),
      options_(std::move(options)),
      screen_(machine.memory(), write_screen_desc(machine.memory(), segment)),
      bitmaps_(machine.memory()) {}

pc::FarPtr Kernel::write_screen_desc(pc::Memory& memory, uint16_t segment) {
  BitmapDescWords d{};
  d.word0 = 0;
  d.on_screen = 1;
  d.bytes_per_row = SCREEN_WIDTH / 8;
  d.width = SCREEN_WIDTH;
  d.rows = SCREEN_HEIGHT;
  d.bits_per_dot = 1;
  d.planes = 1;
  d.row_table_offset = KERNEL_ROW_TABLE_OFFSET;
  d.row_table_segment = segment;
  const pc::FarPtr desc{KERNEL_SCREEN_DESC_OFFSET, segment};
  memory.write_record(desc.linear(), d);
  // Four bytes per row: row 1 has its pointer at 0044h, and the 200 rows end at 0360h, where the
  // disk transfer area begins.
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const pc::FarPtr row{uint16_t(pc::cga_graphics_offset(0, y)), pc::CGA_SEGMENT};
    memory.write_far(pc::FarPtr{uint16_t(KERNEL_ROW_TABLE_OFFSET + 4 * y), segment}, row);
  }
  return desc;
}

text::Advance Kernel::draw_char(int x, int y, uint8_t c) {
  if (!options_.draw_char) return {};
  return options_.draw_char(screen_, drawing_limit(), state_.text, x, y, c);
}

void Kernel::move_cursor_to(Point p) {
  const ClipRect& l = state_.cursor.limits;
  state_.cursor.at = Point{std::clamp(p.x, l.left, l.right), std::clamp(p.y, l.top, l.bottom)};
  cursor_refresh();
}

void Kernel::reset_settings() {
  // This must come before the state is replaced: the old state records where and in which style
  // the cursor was inverted, and without it those dots would stay on the screen.
  cursor_take_down();
  const bool screen_open = state_.screen_open;
  state_ = KernelState{};
  state_.screen_open = screen_open;
  // Motion from before the reset is not news.
  state_.mouse.seen = machine_.mouse().changes();
}

void Kernel::set_video_mode(uint8_t mode) {
  cpu().regs.ax = mode;  // AH = 0: set mode
  cpu().int_call(0x10);
}

std::optional<uint16_t> Kernel::take_key() {
  pc::Registers& r = cpu().regs;
  r.ax = 0x0100;
  cpu().int_call(0x16);
  // The zero flag means no key is waiting. Function 0 below would wait for one, so it runs only
  // after this check.
  if (r.flag(pc::FLAG_ZERO)) return std::nullopt;
  r.ax = 0x0000;
  cpu().int_call(0x16);
  return r.ax;
}

}  // namespace gk
