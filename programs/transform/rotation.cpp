// SPDX-License-Identifier: MIT
#include "programs/transform/rotation.h"

#include <utility>

#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/rect_edit.h"
#include "programs/print/selection_rect.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {

// Lets the user choose rotation options, mark a source rectangle and place a target, then plots
// the source's set dots turned into that target. rotation_controls runs the box and hands over to
// rotate_icon on Enter. The two rectangle edits there pass their rectangle through
// selection_rects.working_rect, so it is loaded before and copied out after each one.
// rotate_offset supplies both the target's size and the place of each dot, so the two agree as
// long as the angle stays the same.
RotationSettings rotation_settings;

namespace {

constexpr int16_t ANGLES = 3;
constexpr const char* ANGLE_TEXTS[ANGLES] = {">90>            ", "     ^180^      ",
                                             "           <270<"};
constexpr CellText CONTROL_TEXTS[] = {
    {32, 4, "Rotation Controls"},
    {27, 6, "F1->"},
    {27, 7, "F2-> Erase old image:"},
    {27, 9, "Angle:"},
    {27, 10, "Use Right / Left Arrows"},
    {25, 12, "ENTER to proceed / ESC to exit"},
};

// The alternative texts for one place have equal width, so a new choice fully covers the old one
// without an erase.
void show_settings() {
  const RotationSettings& r = rotation_settings;
  draw_text_at_cell(32, 6, r.rotation_overlay ? " replace  <OVERLAY>" : "<REPLACE>  overlay ");
  draw_text_at_cell(48, 7, r.rotation_erase_old ? "Yes" : "No ");
  draw_text_at_cell(33, 9, ANGLE_TEXTS[r.rotation_angle]);
}

// True on Enter, false on Esc.
bool read_controls() {
  RotationSettings& r = rotation_settings;
  // Changes go straight into rotation_settings, so Esc leaves the box but keeps them.
  for (;;) {
    show_settings();
    switch (read_key()) {
      case KEY_F1: r.rotation_overlay = !r.rotation_overlay; break;
      case KEY_F2: r.rotation_erase_old = !r.rotation_erase_old; break;
      case KEY_RIGHT: r.rotation_angle = int16_t((r.rotation_angle + 1) % ANGLES); break;
      // Adding ANGLES - 1 steps back without going negative: from 0, (0 + 2) % 3 gives 2.
      case KEY_LEFT: r.rotation_angle = int16_t((r.rotation_angle + ANGLES - 1) % ANGLES); break;
      case KEY_CTRL_PRTSC: print_screen_key(); break;
      case KEY_ENTER: return true;
      case KEY_ESC: return false;
      default: break;
    }
  }
}

// The target of a source w wide and h high: each axis runs from the corner
// to the rotated far corner, put in order; an axis whose ends had to be
// exchanged is turned, and its anchor is the target's far edge.
struct Target {
  SelectionRect rect;
  bool x_turned;
  bool y_turned;
};

Target rotation_target(const SelectionRect& source) {
  // A source 40 wide and 20 high at (100, 50) with angle 0 has far = (-20, 40). X then runs from
  // 100 to 80, so it is exchanged and marked as turned, while y runs from 50 to 89 and is not.
  const RotatedOffset far = rotate_offset(source.right - source.left, source.bottom - source.top);
  int16_t left = source.left;
  int16_t right = int16_t(source.left + far.x);
  int16_t top = source.top;
  int16_t bottom = int16_t(source.top + far.y - 1);
  const bool x_turned = left > right;
  const bool y_turned = top > bottom;
  if (x_turned) std::swap(left, right);
  if (y_turned) std::swap(top, bottom);
  return Target{make_selection_rect(left, top, right, bottom), x_turned, y_turned};
}

// Uses the shared menu_rect as scratch, so its former contents are lost.
void erase_on_screen(const SelectionRect& rect) {
  gk_set_rect(menu_rect, rect.left, rect.top, rect.right, rect.bottom);
  gk_erase_rect(menu_rect);
}

// Reads the source from ScreenSave, the screen as it was before the box
// opened, so a dot already plotted is never read back as source.
void plot_rotated(const SelectionRect& source, int16_t anchor_x, int16_t anchor_y) {
  const pc::Memory& memory = pc_memory();
  const uint32_t save = buffers.screen_save.linear();
  gk_pen_normal();
  // Lines are taken singly but columns as whole bytes: left 8 and right 48 read byte columns 1 to
  // 5.
  for (int y = source.top; y < source.bottom; ++y)
    for (int col = source.left / 8; col < source.right / 8; ++col) {
      const uint8_t byte = memory.read8(save + uint32_t(y * SCREEN_LINE_BYTES + col));
      if (byte == 0) continue;
      for (int j = 0; j < 8; ++j) {
        // Bit 7 is the leftmost dot. Clear dots are skipped, so in overlay mode the picture under
        // them stays.
        if (!(byte & (0x80 >> j))) continue;
        const RotatedOffset at = rotate_offset(8 * col + j - source.left, y - source.top);
        gk_plot(int16_t(anchor_x + at.x), int16_t(anchor_y + at.y));
      }
    }
}

}  // namespace

RotatedOffset rotate_offset(int dx, int dy) {
  switch (rotation_settings.rotation_angle) {
    case 0: return {int16_t(-dy), int16_t(dx)};
    case 1: return {int16_t(-dx), int16_t(-dy)};
    default: return {int16_t(dy), int16_t(-dx)};
  }
}

void rotation_controls() {
  hide_text_cursor();
  // The page takes the screen before the box covers it, so page_to_screen can redraw the picture
  // afterwards.
  screen_to_page();
  enter_dialog();
  gk_set_rect(menu_rect, 182, 12, 464, 108);
  gk_erase_rect(menu_rect);
  gk_frame_rect(menu_rect);
  draw_cell_texts(CONTROL_TEXTS);
  const bool proceed = read_controls();
  leave_dialog();
  page_to_screen();
  show_text_cursor();
  if (proceed) rotate_icon();
}

void rotate_icon() {
  screen_to_page();
  selection_rects.working_rect = selection_rects.rotation_source_rect;
  const bool source_accepted = edit_rect_full();
  // Stored even when the edit is abandoned, so the next rotation starts from the rectangle as it
  // was left.
  selection_rects.rotation_source_rect = selection_rects.working_rect;
  if (!source_accepted) {
    show_text_cursor();
    return;
  }
  const SelectionRect source = selection_rects.rotation_source_rect;
  // Keeps erasing and plotting within the text area. From here on, both ways out must call
  // clip_to_screen.
  clip_to_text_area();
  hide_text_cursor();
  const Target target = rotation_target(source);
  selection_rects.working_rect = target.rect;
  const bool target_accepted = edit_rect_move();
  selection_rects.rotation_target_rect = selection_rects.working_rect;
  if (!target_accepted) {
    clip_to_screen();
    show_text_cursor();
    return;
  }
  const SelectionRect& placed = selection_rects.rotation_target_rect;
  // The anchor is taken after the user has moved the target. On a turned axis the offsets are zero
  // or negative, so the dots run back from the far edge.
  const int16_t anchor_x = target.x_turned ? placed.right : placed.left;
  const int16_t anchor_y = target.y_turned ? placed.bottom : placed.top;
  if (!rotation_settings.rotation_overlay) erase_on_screen(placed);
  plot_rotated(source, anchor_x, anchor_y);
  if (rotation_settings.rotation_erase_old) erase_on_screen(source);
  clip_to_screen();
  show_text_cursor();
}

void reset_rotation() { rotation_settings = RotationSettings{}; }

}  // namespace vellomatic
