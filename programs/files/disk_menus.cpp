// SPDX-License-Identifier: MIT
// The four disk menus. Each marks its selection with '>' in column 27,
// changes it as soon as its key is pressed (also when the menu is then
// left with Esc), and runs the selected command after its box has closed.

#include "programs/files/disk_menus.h"

#include <span>

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/files/disk_state.h"
#include "programs/files/run_file_command.h"

namespace vellomatic {

namespace {

// Shows a menu described by a table and runs the command it selects. run_menu draws a DiskMenu,
// writes each choice straight into disk_state through the table's pointer, and reports how the box
// closed. The public functions act on that report once the box is gone: disk_menu leads on to the
// other three menus, while load, save and MiniDOS commands run inside with_font_kind_kept.
constexpr int MARK_COLUMN = 27;

struct CellText {
  int column;
  int row;
  const char* text;
};

struct ChoiceKey {
  KeyCode key;
  int16_t value;
};

struct DiskMenu {
  KernelRect rect;
  std::span<const CellText> lines;
  std::span<const ChoiceKey> choices;
  // Points into disk_state, so the choice outlives the box and is marked again when the menu is
  // next opened.
  int16_t* selection;
  int first_mark_row;
  int last_mark_row;
  int mark_offset;  // the selected line's row is the selection plus this
};

// Accepted makes the caller run the selection, Left makes it do nothing, and Exit is acted on by
// minidos_menu alone.
enum class MenuEnd { Accepted, Left, Exit };

constexpr CellText DISK_LINES[] = {{31, 4, "Disk Input/Output"},
                                   {29, 6, "F1-> Load file options"},
                                   {29, 7, "F2-> Save file options"},
                                   {29, 8, "F3-> MiniDOS"},
                                   {25, 11, "ENTER to proceed / ESC to exit"}};
constexpr ChoiceKey DISK_KEYS[] = {{KEY_F1, 1}, {KEY_F2, 2}, {KEY_F3, 3}};

constexpr CellText LOAD_LINES[] = {{31, 4, "Load File Options"},
                                   {29, 6, "F1-> Load full page"},
                                   {29, 7, "F2-> Load screen"},
                                   {29, 8, "F3-> Load icon"},
                                   {29, 9, "F4-> Load bit mapped font"},
                                   {29, 10, "F5-> Load stroked font"},
                                   {29, 11, "F6-> Load Text80 page"},
                                   {29, 12, "F7-> Load Text120 page"},
                                   {29, 14, "F8->"},
                                   {24, 17, "OVERLAY may be used when loading"},
                                   {36, 18, "F2 || F3"},
                                   {25, 21, "ENTER to proceed / ESC to exit"}};
// F8 is absent because it selects nothing to load; menu_extra_key toggles the overlay mode for it
// and the menu stays open.
constexpr ChoiceKey LOAD_KEYS[] = {{KEY_F1, 1}, {KEY_F2, 2}, {KEY_F3, 3}, {KEY_F4, 4},
                                   {KEY_F5, 5}, {KEY_F6, 6}, {KEY_F7, 7}};

constexpr CellText SAVE_LINES[] = {{35, 4, "Save File"},
                                   {29, 6, "F1-> Save full page"},
                                   {29, 7, "F2-> Save screen"},
                                   {29, 8, "F3-> Save icon"},
                                   {25, 10, "ENTER to proceed / ESC to exit"}};
constexpr ChoiceKey SAVE_KEYS[] = {{KEY_F1, 1}, {KEY_F2, 2}, {KEY_F3, 3}};

constexpr CellText MINIDOS_LINES[] = {{32, 4, "MiniDOS Options"},
                                      {29, 6, "F1-> Directory contents"},
                                      {29, 7, "F2-> Change default drive"},
                                      {29, 8, "F3-> Change default path"},
                                      {29, 9, "F4-> Lock / unlock file"},
                                      {29, 10, "F5-> Delete file"},
                                      {29, 12, "F10-> EXIT to DOS"},
                                      {25, 14, "ENTER to proceed / ESC to exit"}};
constexpr ChoiceKey MINIDOS_KEYS[] = {{KEY_F1, MINIDOS_DIRECTORY}, {KEY_F2, MINIDOS_DRIVE},
                                      {KEY_F3, MINIDOS_PATH},      {KEY_F4, MINIDOS_LOCK},
                                      {KEY_F5, MINIDOS_DELETE}};

// With offset 5, selection 1 marks row 6, the F1 line, and selection 3 marks row 8.
const DiskMenu DISK_MENU{
    {178, 20, 464, 96}, DISK_LINES, DISK_KEYS, &disk_state.disk_menu_choice, 6, 8, 5};
const DiskMenu LOAD_MENU{
    {178, 20, 464, 174}, LOAD_LINES, LOAD_KEYS, &disk_state.load_kind, 6, 13, 5};
const DiskMenu SAVE_MENU{{178, 20, 464, 94}, SAVE_LINES, SAVE_KEYS, &disk_state.save_kind, 6, 8, 5};
// MiniDOS choices count from 5, hence the offset of 1: MINIDOS_DIRECTORY (5) marks row 6 and
// MINIDOS_DELETE (9) marks row 10.
const DiskMenu MINIDOS_MENU{
    {178, 20, 464, 120}, MINIDOS_LINES, MINIDOS_KEYS, &disk_state.minidos_choice, 6, 11, 1};

// Both texts are 19 characters long, so whichever is drawn covers the same cells as the other.
void show_overlay_mode() {
  draw_text_at_cell(
      34, 14, disk_state.overlay_mode == OVERLAY ? " replace  <OVERLAY>" : "<REPLACE>  overlay ");
}

// The keys a menu has beyond its choices: F8 of Load File Options, F10 of
// MiniDOS Options.
MenuEnd menu_extra_key(const DiskMenu& menu, KeyCode key) {
  // Menus are told apart by address, so run_menu has to be given these constants themselves and
  // not copies of them.
  if (&menu == &LOAD_MENU && key == KEY_F8)
    disk_state.overlay_mode = disk_state.overlay_mode == OVERLAY ? REPLACE : OVERLAY;
  if (&menu == &MINIDOS_MENU && key == KEY_F10) return MenuEnd::Exit;
  // Here Left only means "not an exit": run_menu compares the answer with Exit and keeps the menu
  // open otherwise.
  return MenuEnd::Left;
}

MenuEnd run_menu(const DiskMenu& menu) {
  screen_to_page();
  open_framed_menu(menu.rect.left, menu.rect.top, menu.rect.right, menu.rect.bottom);
  for (const CellText& line : menu.lines) draw_text_at_cell(line.column, line.row, line.text);
  // Esc needs no assignment of its own, since Left is already the answer.
  MenuEnd end = MenuEnd::Left;
  for (bool open = true; open;) {
    // Every pass clears all the mark rows and sets one mark again, which is how the '>' follows a
    // selection changed at the bottom of the loop.
    for (int row = menu.first_mark_row; row <= menu.last_mark_row; ++row) clear_choice(row, MARK_COLUMN);
    mark_choice(*menu.selection + menu.mark_offset, MARK_COLUMN);
    if (&menu == &LOAD_MENU) show_overlay_mode();
    const KeyCode key = read_key();
    if (key == KEY_ENTER) {
      end = MenuEnd::Accepted;
      open = false;
    } else if (key == KEY_ESC) {
      open = false;
    } else if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
    } else if (menu_extra_key(menu, key) == MenuEnd::Exit) {
      end = MenuEnd::Exit;
      open = false;
    }
    // This also runs after a key that closed the box, which is harmless because no choice table
    // lists ENTER, Esc or F10.
    for (const ChoiceKey& choice : menu.choices)
      if (choice.key == key) *menu.selection = choice.value;
  }
  leave_menu();
  page_to_screen();
  return end;
}

// A command of a menu, with the font kind kept in its slot meanwhile.
void with_font_kind_kept(void (*command)()) {
  // The kind has to be read back from disk_state after the command, not from a local copy, or a
  // newly loaded font would not become current.
  disk_state.kept_font_kind = font_kind;
  command();
  font_kind = disk_state.kept_font_kind;
  select_current_font();
}

}  // namespace

// The next menu opens after this one has closed, and Esc there does not bring this one back.
void disk_menu() {
  if (run_menu(DISK_MENU) != MenuEnd::Accepted) return;
  if (disk_state.disk_menu_choice == 1) load_menu();
  if (disk_state.disk_menu_choice == 2) save_menu();
  if (disk_state.disk_menu_choice == 3) minidos_menu();
}

void load_menu() {
  if (run_menu(LOAD_MENU) == MenuEnd::Accepted) with_font_kind_kept(run_load);
}

void save_menu() {
  if (run_menu(SAVE_MENU) == MenuEnd::Accepted) with_font_kind_kept(run_save);
}

void minidos_menu() {
  // Exit skips both the command and the font handling, and leaves minidos_choice as it was.
  const MenuEnd end = run_menu(MINIDOS_MENU);
  if (end == MenuEnd::Accepted) with_font_kind_kept(run_minidos);
  if (end == MenuEnd::Exit) confirm_exit();
}

}  // namespace vellomatic
