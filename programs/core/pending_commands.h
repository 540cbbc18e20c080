#pragma once
// Commands that the text mode and the boxes reach but whose boxes are not
// built yet: each exists under its own name and does nothing, so the keys
// that call them are already dispatched the way they will be. A command
// moves to its own folder (print/, files/, transform/, text/) when its box
// is built, and its line here goes.

#include <cstdint>

namespace vellomatic {

// The selections of the disk menus that the direct commands set.
extern int16_t minidos_choice;
extern int16_t load_kind;
extern int16_t save_kind;

void disk_menu();                            // F4: "Disk Input/Output"
void run_shifts_menu();                      // F5: "Page - Screen - Icon Shifts"
void print_menu();                           // F6: "Printout Size Options"
void show_direct_commands();                 // F9: "Direct Command Options"
void run_minidos();                          // Shift/F1: the directory listing
void run_load();                             // Shift/F2..F5
void run_save();                             // Shift/F6..F8
void print_preview();                        // Shift/F9
void printer_selection();                    // Shift/F10

void reset_pending_commands();

}  // namespace vellomatic
