// SPDX-License-Identifier: MIT
#include "programs/files/critical_error.h"

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "programs/core/keys.h"
#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/isr/isr.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

int16_t critical_error_flag = 0;

namespace {

constexpr uint8_t DOS_ANSWER_IGNORE = 0;
constexpr KernelRect CRITICAL_BOX{CRITICAL_BOX_LEFT, CRITICAL_BOX_TOP, CRITICAL_BOX_RIGHT,
                                  CRITICAL_BOX_BOTTOM};
constexpr uint32_t ODD_LINE_BANK = 0x2000;
constexpr pc::FarPtr BIOS_FONT{0xFA6E, 0xF000};  // glyphs 00h..7Fh, 8 bytes each

struct CellText {
  int column, row;
  const char* text;
};
constexpr CellText CRITICAL_TEXTS[] = {
    {29, 4, "!! CRITICAL ERROR !!"},
    {18, 6, "Typical causes would be an open drive door"},
    {18, 7, "or attempting to write to a protected disk."},
    {29, 9, "Key ENTER to resume"},
};

// The handler's memory area, set at installation.
pc::FarPtr handler_memory;

uint32_t screen_row(int y) {
  return (uint32_t(pc::CGA_SEGMENT) << 4) + uint32_t(y & 1) * ODD_LINE_BANK +
         uint32_t(y >> 1) * CRITICAL_ROW_BYTES;
}

// Copies the screen rows under the box out (`out`) or back.
void copy_box_rows(bool out) {
  pc::Memory& m = pc_memory();
  const uint32_t save = handler_memory.linear() + CRITICAL_ERROR_SAVE_AT;
  for (int i = 0; i < CRITICAL_BOX_ROWS; ++i) {
    const uint32_t row = screen_row(CRITICAL_BOX_TOP + i);
    const uint32_t kept = save + uint32_t(i) * CRITICAL_ROW_BYTES;
    for (uint32_t b = 0; b < CRITICAL_ROW_BYTES; ++b)
      out ? m.write8(kept + b, m.read8(row + b)) : m.write8(row + b, m.read8(kept + b));
  }
}

// The BIOS's glyphs as a bit-mapped font image (docs/font-formats.md): cell
// layout, codes 00h..7Fh, 8 x 8 cells, ascent 7 and descent 1 like the
// default font.
void build_box_font(pc::Memory& m, uint32_t at) {
  m.fill(at, CRITICAL_FONT_BYTES, 0);
  for (int i = 0; i < 4; ++i) m.write8(at + uint32_t(i), uint8_t("VFNT"[i]));
  m.write8(at + 4, 1);  // version; layout 0, the cell layout
  m.write16(at + 6, CRITICAL_FONT_BYTES);
  m.write8(at + 8, 0);
  m.write8(at + 9, CRITICAL_FONT_GLYPHS - 1);
  m.write16(at + 10, 96);  // the glyph table, right after the header
  m.write16(at + 14, 8);   // bytes per glyph
  m.write_string(at + 16, "BIOS 8x8");
  m.write16(at + 86, 8);
  m.write16(at + 88, 8);
  m.write16(at + 92, 7);
  m.write16(at + 94, 1);
  for (uint32_t i = 0; i < CRITICAL_FONT_GLYPHS * 8u; ++i)
    m.write8(at + 96 + i, m.read8(BIOS_FONT.linear() + i));
}

// After the box the kernel's attributes are those of what it interrupted:
// an open menu box's, or the text mode's with its cursor shown.
void restore_attributes() {
  if (menu_box_open()) {
    reset_text_attributes();
    gk_set_pen_size(1, 1);
    gk_set_pen_value(1);
  } else {
    apply_text_attributes();
  }
}

}  // namespace

// Runs inside DOS: only the BIOS keyboard, the kernel and memory are used.
// An open menu box (such as the file box) is taken down first, so that the
// box stands alone over the page; the box covers the screen only while it
// is up: what was under it comes back exactly when ENTER is pressed, and
// the interrupted operation then ends at its test of the flag.
void critical_error_handler(isr::IsrRegisters& regs, const isr::IsrBlock&, isr::IsrExit&) {
  regs.ax = uint16_t((regs.ax & 0xFF00) | DOS_ANSWER_IGNORE);
  if (menu_box_open()) leave_menu();
  hide_text_cursor();
  copy_box_rows(true);
  gk_set_font(handler_memory.plus(CRITICAL_ERROR_FONT_AT));
  gk_set_underline_gap(0);
  gk_set_underline(0);
  gk_set_text_face(0);
  gk_set_text_mode(0);
  gk_set_text_path(0);
  gk_set_pen_size(1, 1);
  gk_set_pen_value(1);
  gk_erase_rect(CRITICAL_BOX);
  gk_frame_rect(CRITICAL_BOX);
  for (const CellText& t : CRITICAL_TEXTS) draw_text_at_cell(t.column, t.row, t.text);
  while (read_key() != KEY_ENTER) {
  }
  // Whatever showed the cursor while the box was up takes it off first, so
  // that the rows go back under no cursor of the kernel's.
  hide_text_cursor();
  copy_box_rows(false);
  restore_attributes();
  critical_error_flag = CRITICAL_ERROR_SEEN;
}

int install_critical_error_handler(pc::dos::Process& process, pc::FarPtr memory) {
  handler_memory = memory;
  build_box_font(process.machine().memory(), memory.linear() + CRITICAL_ERROR_FONT_AT);
  isr::IsrRuntime runtime = isr::make_isr_runtime(
      process.machine().cpu(),
      [&process](std::string name, pc::NativeRoutine routine) {
        return process.add_native(std::move(name), std::move(routine));
      },
      memory.plus(CRITICAL_ERROR_LIMIT_AT), process.psp());
  return isr::install_isr(runtime, CRITICAL_ERROR_VECTOR, critical_error_handler,
                          CRITICAL_ERROR_ID, memory.plus(CRITICAL_ERROR_BLOCK_AT),
                          memory.plus(CRITICAL_ERROR_STACK_AT), CRITICAL_ERROR_LEVEL_BYTES,
                          CRITICAL_ERROR_MAX_LEVEL);
}

}  // namespace vellomatic
