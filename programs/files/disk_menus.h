// SPDX-License-Identifier: MIT
#pragma once
// The text mode's way to every file command: the "Disk Input/Output" menu
// (F4) with its "Load File Options", "Save File" and "MiniDOS Options"
// menus, the MiniDOS commands, and the "Direct Command Options" box (F9)
// that lists the Shift/F-key shortcuts.

namespace vellomatic {

void disk_menu();
void load_menu();
void save_menu();
void minidos_menu();
void show_direct_commands();

// The MiniDOS command chosen by minidos_choice.
void run_minidos();
void change_drive();
void change_path();
enum class FileChange { Lock, Delete };
void lock_or_delete(FileChange change);

}  // namespace vellomatic
