// SPDX-License-Identifier: MIT
#include "programs/draw/fat_bit_editor.h"

#include <algorithm>
#include <string_view>

#include "programs/core/keys.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/draw/status_line.h"

namespace vellomatic {

namespace {

// Edits a small piece of the screen in a magnified view. fat_bit_editor saves the screen, lets
// zoom_in_piece draw the piece enlarged, then loops: read_fat_input turns mouse and keys into a
// cursor position and a FatAction, and paint_fat_cell sets or clears the cell there. The edits
// exist only as dots in the zoom area until zoom_out_piece reduces them, so nothing else may draw
// there meanwhile. The work bitmap carries the piece across each redraw of the screen.
constexpr int16_t CURSOR_FAT = 3;
constexpr int16_t PATTERN_SOLID = 1;
constexpr int16_t PATTERN_BACKGROUND = 0;
constexpr int16_t CELL_W = 10;
constexpr int16_t CELL_H = 7;

constexpr KernelRect ZOOM_FRAME{7, 7, 513, 187};
// 500 x 175 dots for a piece of 50 x 25, so each dot of the piece becomes a block of CELL_W x
// CELL_H.
constexpr KernelRect ZOOM_PICTURE{10, 10, 510, 185};
constexpr KernelRect PREVIEW_FRAME{526, 6, 584, 39};
// Exactly the size of the piece, so the copy from here into SCRATCH needs no further scaling.
constexpr KernelRect PREVIEW_PICTURE{530, 10, 580, 35};
constexpr KernelRect SCRATCH{0, 0, FAT_PIECE_WIDTH, FAT_PIECE_HEIGHT};
constexpr KernelRect HELP_BOX{520, 12, 636, 164};
constexpr int16_t DRAWING_BOTTOM = 187;

// Within the first block: the cell painted around it is (10,10)-(19,16). Whole-cell steps from
// here keep in line with the blocks, the next one across being at x = 24.
constexpr KernelPoint FAT_START{14, 13};
constexpr KernelRect FAT_LIMITS{14, 12, 505, 182};
constexpr KernelRect FAT_CURSOR_LIMITS{4, 13, 505, 188};

constexpr std::string_view HELP_LINES[] = {
    "HELP-Fat Bit", "------------", "ARROWS->",     "  FAT MOVES",  "SFT ARROWS->",
    "  PIXEL MOVES", "INS->PLOT DOT", "DEL->ERA DOT", "F1/F2->LT,RT", "  MOVE/PLOT",
    "F3/F4->UP,DN", "  MOVE/PLOT",   "F5/F6->LT,RT", "  MOVE/ERASE", "F7/F8->UP,DN",
    "  MOVE/ERASE", "------------",  "ENTER exits",
};
constexpr int16_t HELP_X = 524;
// Eighteen lines, 8 rows apart, have baselines 24 to 160, inside the box's bottom at 164; one more
// line would need a taller box.
constexpr int16_t HELP_FIRST_BASELINE = 24;
constexpr int16_t HELP_LINE_STEP = 8;

enum class FatAction { None, Move, Paint, Clear, Help, Leave };

struct FatKey {
  KeyCode key;
  // Counted in dots of the magnified picture, so a step of CELL_W crosses one dot of the piece.
  int16_t dx, dy;
  FatAction action;
};

// Plain arrows move a whole cell, shifted arrows one dot; the diagonal keys
// move a cell both ways, shifted or not.
constexpr FatKey FAT_KEYS[] = {
    {KEY_LEFT, -CELL_W, 0, FatAction::Move},
    {KEY_RIGHT, CELL_W, 0, FatAction::Move},
    {KEY_UP, 0, -CELL_H, FatAction::Move},
    {KEY_DOWN, 0, CELL_H, FatAction::Move},
    {KEY_HOME, -CELL_W, -CELL_H, FatAction::Move},
    {KEY_SHIFT_HOME, -CELL_W, -CELL_H, FatAction::Move},
    {KEY_PGUP, CELL_W, -CELL_H, FatAction::Move},
    {0x4939, CELL_W, -CELL_H, FatAction::Move},  // Shift-PgUp
    {KEY_END, -CELL_W, CELL_H, FatAction::Move},
    {KEY_SHIFT_END, -CELL_W, CELL_H, FatAction::Move},
    {KEY_PGDN, CELL_W, CELL_H, FatAction::Move},
    {0x5133, CELL_W, CELL_H, FatAction::Move},  // Shift-PgDn
    {KEY_SHIFT_LEFT, -1, 0, FatAction::Move},
    {KEY_SHIFT_RIGHT, 1, 0, FatAction::Move},
    {KEY_SHIFT_UP, 0, -1, FatAction::Move},
    {KEY_SHIFT_DOWN, 0, 1, FatAction::Move},
    {0x5200, 0, 0, FatAction::Paint},  // Ins
    {0x5300, 0, 0, FatAction::Clear},  // Del
    {KEY_F1, -CELL_W, 0, FatAction::Paint},
    {KEY_F2, CELL_W, 0, FatAction::Paint},
    {KEY_F3, 0, -CELL_H, FatAction::Paint},
    {KEY_F4, 0, CELL_H, FatAction::Paint},
    {KEY_F5, -CELL_W, 0, FatAction::Clear},
    {KEY_F6, CELL_W, 0, FatAction::Clear},
    {KEY_F7, 0, -CELL_H, FatAction::Clear},
    {KEY_F8, 0, CELL_H, FatAction::Clear},
    {KEY_F10, 0, 0, FatAction::Help},
    {KEY_ENTER, 0, 0, FatAction::Leave},
};

// The answer points into the constant table, or is null for a key the editor has no use for.
const FatKey* find_fat_key(KeyCode key) {
  for (const FatKey& k : FAT_KEYS)
    if (k.key == key) return &k;
  return nullptr;
}

// The value is compared as a whole: anything but exactly left or exactly right only moves the
// cursor.
FatAction mouse_action(MouseButtons buttons) {
  if (buttons == MOUSE_LEFT) return FatAction::Paint;
  if (buttons == MOUSE_RIGHT) return FatAction::Clear;
  return FatAction::Move;
}

// One pass of input: the mouse puts the fat cursor where it is and acts by
// its buttons; a key taken afterwards decides instead, moving the cursor by
// its own step. Nothing new answers None.
FatAction read_fat_input(KernelPoint& cursor) {
  int16_t x = cursor.x, y = cursor.y;
  // Still negative after the read means that the mouse has nothing new, and the cursor stays where
  // it was.
  MouseButtons buttons = -1;
  gk_read_mouse(x, y, buttons);
  FatAction action = FatAction::None;
  if (buttons >= 0) {
    cursor = KernelPoint{x, y};
    action = mouse_action(buttons);
  }
  KeyEventRecord event;
  if (gk_key_event(event) != 0) {
    const FatKey* k = find_fat_key(event.key_code());
    // An unknown key leaves the mouse's action from this pass, if there is one, in force.
    if (!k) return action;
    // The step starts from the mouse's position if one was read in this pass: the mouse at
    // (100,50) with F2 gives (110,50) and Paint. The caller clamps the result.
    cursor.x = int16_t(cursor.x + k->dx);
    cursor.y = int16_t(cursor.y + k->dy);
    action = k->action;
  }
  return action;
}

void erase_and_frame(const KernelRect& box) {
  gk_erase_rect(box);
  gk_frame_rect(box);
}

}  // namespace

void zoom_in_piece(int16_t a, int16_t b) {
  const pc::FarPtr screen = program_state.screen_bitmap, work = program_state.work_bitmap;
  const KernelRect piece{a, b, int16_t(a + FAT_PIECE_WIDTH), int16_t(b + FAT_PIECE_HEIGHT)};
  // The piece is copied out before anything is drawn, since it may itself lie under the zoom area
  // erased next. The caller must have hidden the cursor.
  gk_copy_bits(screen, work, piece, SCRATCH, SCRATCH, 0);
  gk_pen_normal();
  erase_and_frame(ZOOM_FRAME);
  gk_stretch_bits(work, screen, SCRATCH, ZOOM_PICTURE, ZOOM_PICTURE, 0);
}

// The cells are painted in N Replace whatever fill mode a stamp put left,
// so that clearing a cell always clears it.
void paint_fat_cell(int16_t x, int16_t y, bool set) {
  const KernelRect cell{int16_t(x - 4), int16_t(y - 3), int16_t(x + 5), int16_t(y + 3)};
  gk_hide_cursor();
  gk_set_fill_mode(N_REPLACE);
  gk_fill_rect(cell, set ? PATTERN_SOLID : PATTERN_BACKGROUND);
  gk_show_cursor();
}

// The piece goes back only within the drawing area: a piece reaching into
// the status line's rows leaves the status line alone.
void zoom_out_piece(int16_t a, int16_t b) {
  const pc::FarPtr screen = program_state.screen_bitmap, work = program_state.work_bitmap;
  gk_pen_normal();
  gk_hide_cursor();
  erase_and_frame(PREVIEW_FRAME);
  // The edits are read off the screen, so this and the copy into the work bitmap have to come
  // before restore_screen, which overwrites them.
  gk_stretch_bits(screen, screen, ZOOM_PICTURE, PREVIEW_PICTURE, PREVIEW_PICTURE, 0);
  gk_copy_bits(screen, work, PREVIEW_PICTURE, SCRATCH, SCRATCH, 0);
  gk_show_cursor();
  restore_screen();
  gk_hide_cursor();
  const KernelRect piece{a, b, int16_t(a + FAT_PIECE_WIDTH), int16_t(b + FAT_PIECE_HEIGHT)};
  // With b = 180 the piece ends at row 205 but the clip at 187, so only its first 7 rows are put
  // back.
  const KernelRect clip{piece.left, piece.top, piece.right, std::min(piece.bottom, DRAWING_BOTTOM)};
  gk_copy_bits(work, screen, SCRATCH, piece, clip, 0);
  gk_show_cursor();
}

// The box stays up while editing goes on, and goes when zoom_out_piece restores the screen.
void show_fat_bit_help() {
  gk_pen_normal();
  gk_hide_cursor();
  erase_and_frame(HELP_BOX);
  int16_t baseline = HELP_FIRST_BASELINE;
  for (std::string_view line : HELP_LINES) {
    gk_move_to(HELP_X, baseline);
    gk_draw_string(line);
    baseline = int16_t(baseline + HELP_LINE_STEP);
  }
  gk_show_cursor();
}

void fat_bit_editor(int16_t a, int16_t b) {
  // Saved before the zoom is drawn, because zoom_out_piece rebuilds everything around the piece
  // from this copy.
  save_screen();
  clear_status_line();
  gk_hide_cursor();
  zoom_in_piece(a, b);

  KernelPoint cursor = FAT_START;
  gk_move_to(cursor.x, cursor.y);
  gk_move_cursor(cursor.x, cursor.y);
  gk_set_cursor_limits(FAT_CURSOR_LIMITS.left, FAT_CURSOR_LIMITS.top, FAT_CURSOR_LIMITS.right,
                       FAT_CURSOR_LIMITS.bottom);
  gk_show_cursor();
  gk_set_cursor_style(CURSOR_FAT);

  for (;;) {
    const FatAction action = read_fat_input(cursor);
    if (action == FatAction::None) continue;
    if (action == FatAction::Leave) break;
    if (action == FatAction::Help) show_fat_bit_help();
    // Clamped before painting, so a step past the edge acts at the edge: F2 at x = 505 gives 515,
    // which comes back to 505.
    cursor.x = std::clamp(cursor.x, FAT_LIMITS.left, FAT_LIMITS.right);
    cursor.y = std::clamp(cursor.y, FAT_LIMITS.top, FAT_LIMITS.bottom);
    gk_move_cursor(cursor.x, cursor.y);
    if (action == FatAction::Paint || action == FatAction::Clear)
      paint_fat_cell(cursor.x, cursor.y, action == FatAction::Paint);
    gk_move_to(cursor.x, cursor.y);
  }

  zoom_out_piece(a, b);
  // The cursor may cross the whole screen again. Its style is still CURSOR_FAT here; fat_bits sets
  // the next one after the return.
  gk_set_cursor_limits(0, 0, 639, 199);
}

}  // namespace vellomatic
