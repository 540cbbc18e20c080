// SPDX-License-Identifier: MIT
// The Box Text line entry.

#include "programs/text/fonts/box_text.h"

#include <array>
#include <string_view>

#include "programs/core/menu.h"
#include "programs/text/metrics.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

namespace {

constexpr int ECHO_FIRST_COLUMN = 3;
constexpr int16_t ECHO_BASELINE = 156;

using LineBuffer = std::array<char, BOX_TEXT_LENGTH>;

LineBuffer blank_line() {
  LineBuffer line;
  line.fill(' ');
  return line;
}

std::string_view view(const LineBuffer& line) { return {line.data(), line.size()}; }

// Echoes one character of the entry at its place in the box.
void echo_at(int16_t count, char c) {
  gk_move_to(int16_t((count + ECHO_FIRST_COLUMN) * CELL_W), ECHO_BASELINE);
  gk_draw_char(int16_t(uint8_t(c)));
}

struct Entry {
  LineBuffer line = blank_line();
  int16_t count = 0;
};

// Reads keys into the line until ENTER (true) or ESC (false).
bool read_line(Entry& entry) {
  for (;;) {
    const KeyCode key = read_key();
    switch (key) {
      case KEY_ESC: return false;
      case KEY_ENTER: return true;
      case KEY_CTRL_PRTSC: print_screen_key(); break;
      case KEY_BACKSPACE:
        if (entry.count > 0) --entry.count;
        entry.line[size_t(entry.count)] = ' ';
        echo_at(entry.count, ' ');
        break;
      default:
        if (entry.count >= BOX_TEXT_LENGTH) break;
        entry.line[size_t(entry.count)] = char(key_char(key));
        echo_at(entry.count, char(key_char(key)));
        ++entry.count;
        break;
    }
  }
}

// Draws the line at the text cursor in the current stroked size; in Replace
// its place is first cleared, upright and horizontal. Stroked blanks draw no
// dots, so the place (one stroked cell per character, as a typed character's
// cell is cleared) is also erased outright.
void erase_line_place(int count) {
  if (count == 0) return;
  const int quarter = metrics::H() / 4;
  KernelRect place;
  gk_set_rect(place, int16_t(text_x), int16_t(text_y + quarter - metrics::H()),
              int16_t(text_x + count * metrics::W() - 1), int16_t(text_y + quarter));
  gk_erase_rect(place);
}

void draw_line(const Entry& entry) {
  const LineBuffer blanks = blank_line();
  const TextSettings& s = text_settings;
  hide_text_cursor();
  // Like typed characters, the line and its erase stay in the text area.
  clip_to_text_area();
  gk_move_to(text_x, text_y);
  gk_set_text_face(FACE_PROPORTIONAL);
  if (s.stroke_overlay == 1) {
    gk_set_text_path(int16_t(10 * s.stroke_direction));
    gk_set_text_slant(int16_t(10 * s.stroke_slant));
  } else {
    gk_set_text_path(0);
    gk_set_text_slant(0);
    gk_draw_text(view(blanks), 0, entry.count);
    erase_line_place(entry.count);
    gk_move_to(text_x, text_y);
  }
  gk_draw_text(view(entry.line), 0, entry.count);
  clip_to_screen();
  show_text_cursor();
}

}  // namespace

void box_text_entry() {
  open_framed_menu(21, 148, 622, 160);
  show_text_cursor();
  Entry entry;
  const bool accepted = read_line(entry);
  leave_menu();
  if (accepted) draw_line(entry);
}

}  // namespace vellomatic
