// SPDX-License-Identifier: MIT
// The MiniDOS commands: the directory listing, the default drive and path,
// locking, unlocking and deleting files.

#include <string>

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/files/critical_error.h"
#include "programs/files/disk_menus.h"
#include "programs/files/disk_state.h"
#include "programs/files/dos_calls.h"
#include "programs/files/error_boxes.h"
#include "programs/files/file_box.h"

namespace vellomatic {

namespace {

// Carries out the MiniDOS command held in disk_state.minidos_choice. run_minidos puts the screen
// into the page, calls the command and draws the screen from the page again, so the boxes leave no
// trace. The drive and path commands read keys in their own small boxes, while locking and
// deleting share one loop over the file box, with the pick kept in file_box. DOS failures come
// back as a DosAnswer; critical() is asked as well, so that a drive error which had its own box
// does not get a second one.
constexpr int DRIVE_B = 1;
constexpr int PATH_CHARS = 26;
constexpr int PATH_COLUMN = 32;
constexpr int NEW_PATH_ROW = 17;
constexpr int BOX_LAST_COLUMN = 61;
constexpr uint8_t FIRST_TYPED = 33;
constexpr uint8_t LAST_TYPED = 126;

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

void show_drive_error() {
  show_message_box(142, 20, 488, 80,
                   {{26, 4, "!! Default Drive ERROR !!"},
                    {23, 6, "The drive change was unsuccessful."},
                    {23, 7, "Is new drive on line and working ?"},
                    {30, 9, "Key ENTER to resume"}});
}

void show_delete_error() {
  show_message_box(142, 20, 498, 90,
                   {{31, 4, "!! DELETE error !!"},
                    {22, 6, "File is designated read-only or the"},
                    {22, 7, "specified name is a directory."},
                    {30, 9, "Key ENTER to resume"}});
}

// Drive B counts as selected only when a file can be made there: the test
// makes a file of a new name and removes exactly that file.
bool drive_b_writable() {
  std::string made;
  const DosAnswer created = dos_create_unique("B:", made);
  if (!created.ok) return false;
  // Closed before the delete, so that no handle is left on a file that is gone.
  dos_close(created.value);
  dos_delete(made);
  return true;
}

// DOS keeps the current drive when told to select one that does not exist, so asking for it
// afterwards shows whether the change took. Drives count from 0 for A.
bool select_new_drive() {
  dos_select_drive(disk_state.new_drive);
  if (disk_state.new_drive == DRIVE_B) return drive_b_writable();
  return dos_current_drive() == disk_state.new_drive;
}

// The keys of "Change default drive": true after Enter, false after Esc.
bool read_drive_keys() {
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
      continue;
    }
    // Either case is taken: 'd' becomes 'D' and drive 3. A later letter replaces the earlier one,
    // and Enter without a letter goes on with the value new_drive already had.
    const char c = upper(char(key_char(key)));
    if (c >= 'A' && c <= 'Z') {
      disk_state.new_drive = int16_t(c - 'A');
      draw_text_at_cell(53, 15, std::string(1, c));
    }
    if (c == '\r') return true;
    if (c == 27) return false;
  }
}

// "Path not found" right after the typed path, or under it when the box
// has no room there; it stays until a key is pressed.
void show_path_not_found(int typed) {
  constexpr int TEXT_CHARS = 14;
  // With 15 characters typed, 32 + 15 + 14 = 61 still fits; with 16 the text goes to row 18, under
  // the path.
  const bool fits = PATH_COLUMN + typed + TEXT_CHARS <= BOX_LAST_COLUMN;
  draw_text_at_cell(fits ? PATH_COLUMN + typed : PATH_COLUMN, fits ? NEW_PATH_ROW : NEW_PATH_ROW + 1,
                    "Path not found");
  while (read_key() == KEY_CTRL_PRTSC) print_screen_key();
}

void redraw_listing() {
  list_files("*.*");
  show_listing_names();
}

// A lock or unlock that DOS refuses (the file lies on a read-only drive,
// such as the fonts') is said, not passed over in silence.
void show_lock_error() {
  show_message_box(142, 20, 498, 90,
                   {{32, 4, "!! LOCK error !!"},
                    {22, 6, "The lock of this file cannot be"},
                    {22, 7, "changed: its drive is read-only."},
                    {30, 9, "Key ENTER to resume"}});
}

// False when DOS refused the change.
bool change_lock(const std::string& path) {
  // The attributes are read afresh so that the other bits, such as archive, survive the change.
  // The direction comes from the status the box shows: 0 locks, read-only alone unlocks, and
  // another status, such as a hidden file's, changes nothing and answers true.
  const DosAnswer attributes = dos_get_attributes(path);
  if (!attributes.ok) return true;
  DosAnswer changed{true, 0};
  if (file_box.lock_status == 0)
    changed = dos_set_attributes(path, uint16_t(attributes.value | ATTR_READ_ONLY));
  if (file_box.lock_status == ATTR_READ_ONLY)
    changed = dos_set_attributes(path, uint16_t(attributes.value & ~ATTR_READ_ONLY));
  return changed.ok;
}

}  // namespace

void run_minidos() {
  screen_to_page();
  switch (disk_state.minidos_choice) {
    case MINIDOS_DIRECTORY: show_directory(); break;
    case MINIDOS_DRIVE: change_drive(); break;
    case MINIDOS_PATH: change_path(); break;
    case MINIDOS_LOCK: lock_or_delete(FileChange::Lock); break;
    case MINIDOS_DELETE: lock_or_delete(FileChange::Delete); break;
    default: break;
  }
  leave_menu();
  page_to_screen();
}

void change_drive() {
  open_framed_menu(142, 90, 498, 160);
  draw_text_at_cell(29, 13, "Change default drive");
  draw_text_at_cell(26, 15, "Old drive:       New drive:");
  draw_text_at_cell(23, 17, "A-Z are allowed as drive selection.");
  draw_text_at_cell(25, 19, "ENTER to execute / ESC to exit");
  const int old_drive = dos_current_drive();
  draw_text_at_cell(36, 15, std::string(1, char('A' + old_drive)));
  const bool execute = read_drive_keys();
  leave_menu();
  if (!execute) return;
  // An error left from an earlier command would otherwise be taken for one of this drive.
  critical_error_flag = 0;
  if (select_new_drive()) return;
  show_drive_error();
  // The selection may have taken effect before the test of drive B failed, so both DOS and
  // new_drive go back to the old drive.
  dos_select_drive(old_drive);
  disk_state.new_drive = int16_t(old_drive);
}

void change_path() {
  std::string typed;
  critical_error_flag = 0;
  open_framed_menu(142, 90, 498, 160);
  draw_text_at_cell(30, 13, "Change default path");
  draw_text_at_cell(23, 15, "Old path:");
  draw_text_at_cell(23, 17, "New path:");
  draw_text_at_cell(25, 19, "ENTER to execute / ESC to exit");
  std::string old_path = dos_current_directory(PATH_CHARS).value_or("");
  if (critical()) return;
  // Pads or cuts to 26 characters, so the path ends at column 57, inside the box.
  old_path.resize(PATH_CHARS, ' ');
  draw_text_at_cell(PATH_COLUMN, 15, std::string(30, ' '));
  draw_text_at_cell(PATH_COLUMN, 15, old_path);
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ESC) return;
    if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
    } else if (key == KEY_BACKSPACE) {
      if (typed.empty()) continue;
      typed.pop_back();
      // The size is already one less, so it points at the removed character: after "ABC" loses its
      // C, the blank goes to column 34.
      draw_text_at_cell(PATH_COLUMN + int(typed.size()), NEW_PATH_ROW, " ");
    } else if (key == KEY_ENTER) {
      const DosAnswer changed = dos_change_directory(typed);
      // Only this DOS error gets a message; after others the box closes without one and the path
      // is as DOS left it.
      if (!changed.ok && changed.value == DOS_PATH_NOT_FOUND && !critical())
        show_path_not_found(int(typed.size()));
      return;
    } else if (const uint8_t c = key_char(key); c >= FIRST_TYPED && c <= LAST_TYPED && typed.size() < PATH_CHARS) {
      typed.push_back(upper(char(c)));
      draw_text_at_cell(PATH_COLUMN + int(typed.size()) - 1, NEW_PATH_ROW, typed.substr(typed.size() - 1));
    }
  }
}

void lock_or_delete(FileChange change) {
  const bool lock = change == FileChange::Lock;
  open_file_box();
  if (critical()) return;
  draw_text_at_cell(lock ? 31 : 34, 4, lock ? "File lock / unlock" : "File deletion");
  if (lock) draw_text_at_cell(41, 17, "Status: ");
  list_files("*.*");
  file_box.listing_first = 0;
  show_listing_names();
  file_box.picking_lock_status = lock;
  bool picked = false;
  bool delete_failed = false;
  bool lock_failed = false;
  for (bool open = true; open;) {
    const KeyCode key = read_key();
    // A pick must come before Enter does anything; until then Enter falls through all the
    // branches.
    if (const int index = picked_index(key); index >= 0) {
      pick_entry(index);
      picked = true;
    } else if (scroll_listing(key, show_listing_names)) {
    } else if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
    } else if (key == KEY_ESC) {
      open = false;
    } else if (key == KEY_ENTER && picked && lock) {
      const bool changed = change_lock(file_path());
      if (critical()) break;
      if (!changed) {
        lock_failed = true;
        break;
      }
      // The listing is read again so that it holds the new attribute; picking the same index then
      // refreshes lock_status, and the next Enter reverses the change.
      redraw_listing();
      pick_entry(file_box.lock_index);
    } else if (key == KEY_ENTER && picked) {
      if (!dos_delete(file_path()).ok) {
        // After a critical error its own box has been shown, so the delete box is left out.
        delete_failed = !critical();
        break;
      }
      // Valid indexes end at 199, so 200 stands for no entry. With picked false again, a second
      // Enter cannot delete until another name is chosen.
      pick_entry(LISTING_MAX);
      picked = false;
      redraw_listing();
    }
  }
  // The file box is shared with the loads and saves, whose picks must not show a lock status. The
  // breaks above end here too, and the error boxes wait until this box is closed.
  file_box.picking_lock_status = false;
  leave_menu();
  if (delete_failed) show_delete_error();
  if (lock_failed) show_lock_error();
}

}  // namespace vellomatic
