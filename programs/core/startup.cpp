// SPDX-License-Identifier: MIT
// The fonts, the title box and the mouse menu, and the off-screen bitmap
// that the start-up prepares before the first text-mode run.

#include <cstddef>
#include <iterator>
#include <string_view>

#include "programs/core/buffers.h"
#include "programs/core/hit_rects.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

namespace {

constexpr int16_t TITLE_PATTERN = 26;
constexpr int16_t MENU_X = 85;
// The arrow's two cells, x 85..100; the "F" of each line starts at 101.
constexpr int16_t ARROW_RIGHT = 100;
constexpr int16_t FIRST_CHOICE_BASELINE = 66;
constexpr int16_t LAST_CHOICE_BASELINE = 114;

struct MouseLine {
  KeyCode key;
  int16_t choice;
  int16_t code;
  const char* text;
};

constexpr MouseLine MOUSE_LINES[] = {
    {KEY_F1, 0, 1, "->F1 Mouse System's Mouse Comm1"},
    {KEY_F2, 1, 17, "  F2 MicroSoft Mouse Comm1"},
    {KEY_F3, 2, 2, "  F3 Mouse System's Mouse Comm2"},
    {KEY_F4, 3, 18, "  F4 Microsoft Mouse Comm2"},
    {KEY_F5, 4, 16, "  F5 MicroSoft Mouse Bus"},
    {KEY_F6, 5, -2, "  F6 M SYS Mouse Davong Comm2"},
    {KEY_F7, NO_MOUSE_CHOICE, 0, "  F7 No Mouse Attached"},
};

struct Line {
  int16_t baseline;
  const char* text;
};

constexpr Line TITLE_LINES[] = {
    {56, "           Vellomatic"},
    {72, "   Page composition  Version 1.1"},
    {120, "   Press ENTER KEY to Continue"},
};

void draw_at(int16_t x, int16_t baseline, std::string_view text) {
  gk_move_to(x, baseline);
  gk_draw_string(text);
}

void framed_box(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  KernelRect box;
  gk_set_rect(box, left, top, right, bottom);
  gk_erase_rect(box);
  gk_frame_rect(box);
}

void erase_whole_screen() {
  KernelRect whole;
  gk_set_rect(whole, 0, 0, 639, 199);
  gk_erase_rect(whole);
}

void show_title() {
  KernelRect whole;
  gk_set_rect(whole, 0, 0, 639, 199);
  gk_set_fill_mode(0);
  gk_fill_rect(whole, TITLE_PATTERN);
  framed_box(183, 40, 455, 128);
  for (const Line& line : TITLE_LINES) draw_at(188, line.baseline, line.text);
  read_key();
}

void draw_mouse_menu() {
  framed_box(80, 32, 344, 152);
  draw_at(MENU_X, 50, "  Mouse Initialization");
  draw_at(MENU_X, 58, "------------------------");
  int16_t baseline = FIRST_CHOICE_BASELINE;
  for (const MouseLine& line : MOUSE_LINES) {
    draw_at(MENU_X, baseline, line.text);
    baseline = int16_t(baseline + 8);
  }
  draw_at(MENU_X, 130, "Press FUNCTION KEY for Selection");
  draw_at(MENU_X, 138, "Press ENTER KEY to Continue");
}

void move_arrow(int line_index) {
  KernelRect column;
  gk_set_rect(column, MENU_X, 58, ARROW_RIGHT, LAST_CHOICE_BASELINE);
  gk_erase_rect(column);
  draw_at(MENU_X, int16_t(FIRST_CHOICE_BASELINE + 8 * line_index), "->");
}

void choose_mouse() {
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ENTER) return;
    for (size_t i = 0; i < std::size(MOUSE_LINES); ++i) {
      if (MOUSE_LINES[i].key != key) continue;
      program_state.mouse_choice = MOUSE_LINES[i].choice;
      move_arrow(int(i));
    }
  }
}

// A font is usable when the kernel's font check finds an image of the kind
// its slot holds in what was read: random bytes, an image of the other kind
// or one with header fields the kernel cannot draw are refused like a
// missing file.
bool load_font(std::string_view name, pc::FarPtr buffer, uint16_t size, int16_t kind) {
  pc_memory().fill(buffer.linear(), size, 0);
  gk_load_font(name, buffer, size);
  return gk_check_font(buffer, size) == kind;
}

pc::FarPtr allocate_work_block(uint32_t bytes) {
  const pc::FarPtr block = dos_allocate(bytes);
  if (!block.is_null()) program_state.work_bitmap_blocks.push_back(block);
  return block;
}

}  // namespace

int16_t mouse_code(int16_t choice) {
  for (const MouseLine& line : MOUSE_LINES)
    if (line.choice == choice) return line.code;
  return 0;
}

bool load_default_fonts() {
  const bool stroked = load_font("ROMAN.VEC", buffers.stroked_font, STROKED_FONT_SIZE, GK_FONT_STROKED);
  const bool system =
      load_font("SYSTEM08.FNT", buffers.default_map_font, DEFAULT_MAP_FONT_SIZE, GK_FONT_BITMAPPED);
  const bool elected =
      load_font("A1210.FNT", buffers.elected_map_font, ELECTED_MAP_FONT_SIZE, GK_FONT_BITMAPPED);
  return stroked && system && elected;
}

bool show_title_and_mouse_menu() {
  layout_hit_rects();
  gk_hide_cursor();
  gk_set_font(buffers.default_map_font);
  gk_set_text_face(0);
  gk_set_text_mode(0);
  gk_set_text_path(0);
  gk_set_text_angle(0);
  show_title();
  erase_whole_screen();
  save_screen();
  gk_pen_normal();
  draw_mouse_menu();
  choose_mouse();
  restore_screen();
  if (!build_work_bitmap()) return false;
  gk_set_mouse_type(mouse_code(program_state.mouse_choice));
  gk_set_mouse_ratio(24, 16);
  gk_set_cursor_limits(0, 0, 639, 199);
  gk_pen_normal();
  return true;
}

// The descriptor takes the geometry of the kernel's screen descriptor; each
// plane gets a table of one far pointer a row, each row a buffer of its
// own. The row buffers are not cleared.
bool build_work_bitmap() {
  pc::Memory& memory = pc_memory();
  const BitmapDesc screen = memory.read_record<BitmapDesc>(program_state.screen_bitmap.linear());
  const uint32_t desc_bytes = sizeof(BitmapDesc) + 4u * (screen.planes > 1 ? screen.planes - 1u : 0u);
  program_state.work_bitmap = allocate_work_block(desc_bytes);
  if (program_state.work_bitmap.is_null()) return false;

  BitmapDesc work{};
  work.kind = screen.kind;
  work.on_screen = 0;
  work.width = screen.width;
  work.rows = screen.rows;
  work.word7 = screen.word7;
  work.word8 = screen.word8;
  work.bits_per_dot = screen.bits_per_dot;
  work.planes = screen.planes;
  work.bytes_per_row = uint16_t((uint32_t(screen.width) * screen.bits_per_dot + 7) / 8);
  memory.write_record(program_state.work_bitmap.linear(), work);

  const uint32_t plane_slots = program_state.work_bitmap.linear() + offsetof(BitmapDesc, row_table);
  for (uint32_t plane = 0; plane < work.planes; ++plane) {
    const pc::FarPtr table = allocate_work_block(4u * work.rows);
    if (table.is_null()) return false;
    memory.write_far(plane_slots + 4 * plane, table);
    for (uint32_t row = 0; row < work.rows; ++row) {
      const pc::FarPtr row_buffer = allocate_work_block(work.bytes_per_row);
      if (row_buffer.is_null()) return false;
      memory.write_far(table.linear() + 4 * row, row_buffer);
    }
  }
  return true;
}

}  // namespace vellomatic
