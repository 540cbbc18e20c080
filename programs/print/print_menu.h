// SPDX-License-Identifier: MIT
#pragma once
// The user's side of printing: the "Printout Size Options" menu (text mode
// F6) that chooses one of the six layouts and reaches the form feed, the
// line-feed switch, the preview and the printer selection; the "Full Page
// Printouts" and "Printout Controls" boxes of quality, position, Double V
// and copies; the "Printer Selection" box (Shift/F10); and the dispatch that
// places a free-form or label rectangle and starts the layout's job.

#include <cstdint>

namespace vellomatic {

// How the Printout Size Options menu ended.
inline constexpr int16_t MENU_OPEN = 0;
inline constexpr int16_t MENU_ENTER = 1;
inline constexpr int16_t MENU_ESC = 2;
inline constexpr int16_t MENU_PREVIEW = 88;
inline constexpr int16_t MENU_PRINTER_SELECTION = 33;
void print_menu();
void full_page_printouts();
void printout_controls();
void printer_selection();
void print_dispatch();

// Copies step from 999 up to 1 and from 1 down to 999.
int16_t copies_up(int16_t copies);
int16_t copies_down(int16_t copies);


}  // namespace vellomatic
