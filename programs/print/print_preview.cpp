// SPDX-License-Identifier: MIT
#include "programs/print/print_preview.h"

#include <array>

#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/text/fonts/box_drawing.h"
#include "programs/transform/shifter.h"

namespace vellomatic {

namespace {

constexpr int PREVIEW_LINES = 174;
constexpr int PREVIEW_COPIED_LINES = 178;
constexpr int PREVIEW_BYTES = 60;
constexpr int PREVIEW_FIRST_BYTE = 16;
constexpr int ROWS_PER_LINE = 4;
constexpr int BANDS = 6;
// 29 lines; PREVIEW_LINES must stay a multiple of BANDS, or the last lines would not be built.
constexpr int LINES_PER_BAND = PREVIEW_LINES / BANDS;
constexpr uint32_t ODD_BANK = 0x2000;

constexpr const char* PROGRESS[BANDS] = {"1", "3", "5", "7", "9", "10"};

constexpr CellText PREVIEW_TEXTS[] = {
    {0, 4, "Key F1 for"},
    {0, 5, "Shifter"},
    {0, 20, "Key RETURN to"},
    {0, 21, "exit Preview."},
};

// The odd-numbered dots of a byte (masks 40h, 10h, 04h, 01h) packed into
// four bits, leftmost first.
constexpr std::array<uint8_t, 256> make_odd_dots() {
  std::array<uint8_t, 256> table{};
  // Bits 6, 4, 2 and 0 move to bits 3, 2, 1 and 0: 50h becomes 0Ch.
  for (int b = 0; b < 256; ++b)
    table[size_t(b)] = uint8_t(((b >> 3) & 0x08) | ((b >> 2) & 0x04) | ((b >> 1) & 0x02) | (b & 0x01));
  return table;
}

constexpr std::array<uint8_t, 256> ODD_DOTS = make_odd_dots();

void build_preview_line(int line) {
  pc::Memory& memory = pc_memory();
  const auto row =
      memory.span(buffers.page_bitmap.linear() + uint32_t(ROWS_PER_LINE * line * PAGE_ROW_BYTES),
                  PAGE_ROW_BYTES);
  const auto out = memory.span(
      buffers.screen_save.linear() + uint32_t(line * SCREEN_LINE_BYTES + PREVIEW_FIRST_BYTE),
      PREVIEW_BYTES);
  for (int k = 0; k < PREVIEW_BYTES; ++k)
    out[size_t(k)] = uint8_t((ODD_DOTS[row[size_t(2 * k)]] << 4) | ODD_DOTS[row[size_t(2 * k + 1)]]);
}

// The digits land in front of the "0%" already on the screen, so "1" reads 10%; the two-digit "10"
// starts a cell earlier to read 100%.
void show_progress(int band) {
  draw_text_at_cell(band == BANDS - 1 ? 11 : 12, 6, PROGRESS[band]);
}

// ScreenSave line y goes to screen line y, bank by bank.
void show_preview_image() {
  pc::Memory& memory = pc_memory();
  const uint32_t screen = buffers.screen_memory.linear();
  const uint32_t save = buffers.screen_save.linear();
  for (int y = 0; y < PREVIEW_COPIED_LINES; ++y) {
    const auto from = memory.span(save + uint32_t(y * SCREEN_LINE_BYTES), SCREEN_LINE_BYTES);
    const auto to = memory.span(
        screen + uint32_t(y & 1) * ODD_BANK + uint32_t((y >> 1) * SCREEN_LINE_BYTES),
        SCREEN_LINE_BYTES);
    std::copy(from.begin(), from.end(), to.begin());
  }
}

void show_preview() {
  gk_hide_cursor();
  show_preview_image();
  KernelRect frame;
  gk_set_rect(frame, 128, 0, 608, 176);
  gk_frame_rect(frame);
  draw_cell_texts(PREVIEW_TEXTS);
}

// The Shifter runs over the preview image; what it leaves on the screen
// (its help and the window frame) is replaced by the preview again, which
// ScreenSave still holds. True when it was left with the right button.
bool shifter_over_preview() {
  const ShifterExit exit = run_shifter(ShifterOver::PREVIEW);
  enter_dialog();
  show_preview();
  leave_dialog();
  return exit == ShifterExit::RIGHT_BUTTON;
}

}  // namespace

void build_preview_image() {
  pc_memory().fill(buffers.screen_save.linear(), SCREEN_SAVE_SIZE, 0);
  for (int band = 0; band < BANDS; ++band) {
    show_progress(band);
    for (int line = band * LINES_PER_BAND; line < (band + 1) * LINES_PER_BAND; ++line)
      build_preview_line(line);
  }
}

void print_preview() {
  gk_hide_cursor();
  erase_screen();
  enter_dialog();
  draw_text_at_cell(0, 5, "Print Preview");
  draw_text_at_cell(0, 6, "Formatting:  0%");
  build_preview_image();
  show_preview();
  leave_dialog();
  for (bool done = false; !done;) {
    switch (read_key()) {
      case KEY_ENTER: done = true; break;
      case KEY_CTRL_PRTSC: print_screen_key(); break;
      case KEY_F1: done = shifter_over_preview(); break;
      default: break;
    }
  }
  page_to_screen();
  save_screen();
}

}  // namespace vellomatic
