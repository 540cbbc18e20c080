// SPDX-License-Identifier: MIT
// The graphics mode's help box (F10): every command and its key.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/draw/graphics_mode.h"

namespace vellomatic {

namespace {

// Lists the mode's keys in a box over the drawing and waits for a key. show_graphics_help saves
// the screen first, sets the lines one below the other through draw_line, and restores the screen
// at the end, so the drawing under the box comes back.
constexpr const char* HELP_LINES[] = {
    "                     HELP - Graphics Driver 1.1",
    " ID    Function       ID    Function       ID   Function",
    "----- ----------     ----- ----------     ----- ----------",
    "  1  ->Pencil Drw    ALT/1 ->Spray Can    SFT/1 ->Seed Fill",
    "  2  ->Line Drw      ALT/2 ->Rays Draw",
    "  3  ->K-Line Drw    ALT/3 -> Spline",
    "  4  ->Rect Drw      ALT/4 ->Fill Rect    SFT/4 ->Fill & Outl Rect",
    "  5  ->R Rct Drw     ALT/5 ->F R Rect     SFT/5 ->Fill & Outl R Rect",
    "  6  ->Oval Draw     ALT/6 ->Fill Oval    SFT/6 ->Fill & Outl Oval",
    "  7  ->Poly Drw      ALT/7 ->Fill Poly    SFT/7 ->Fill & Outl Poly",
    "  8  ->Drag Rect     ALT/F1 ->Inv Scrn    F1 ->Text Editor",
    "  9  ->Copy Rect     ALT/F9 ->Set Scrn    F2 ->Graphics Options",
    "  I  ->F Ins Rect    ALT/F10 ->Undo Scrn  F3 ->Screen options",
    "  D  ->Drg Putty     F ->Fat bit Zoom     F5 ->Screen Shift",
    "  C  ->Cpy Putty     E -> Eraser          F6 ->Graphics Attributes",
    "  P  ->Put Putty     Cntl/Home->Erase     F10 ->HELP ",
};
constexpr const char* CONTINUE_LINE = "                     Key Enter to Continue";
constexpr int16_t TEXT_X = 43;

void draw_line(int16_t baseline, const char* text) {
  gk_move_to(TEXT_X, baseline);
  gk_draw_string(text);
}

}  // namespace

void show_graphics_help() {
  save_screen();
  gk_hide_cursor();
  gk_pen_normal();
  KernelRect box;
  gk_set_rect(box, 35, 8, 603, 160);
  gk_erase_rect(box);
  gk_frame_rect(box);
  // The sixteen lines take baselines 16 to 136, which leaves row 144 empty above the closing line
  // at 152. A seventeenth would fill that gap, an eighteenth would land on the closing line.
  int16_t baseline = 16;
  for (const char* line : HELP_LINES) {
    draw_line(baseline, line);
    baseline = int16_t(baseline + 8);
  }
  draw_line(152, CONTINUE_LINE);
  // Ctrl-PrtSc prints the screen with the box still on it and waits on; the first other key ends
  // the loop.
  for (KeyCode key = read_key(); key == KEY_CTRL_PRTSC; key = read_key()) print_screen_key();
  restore_screen();
}

}  // namespace vellomatic
