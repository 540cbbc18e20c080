// SPDX-License-Identifier: MIT
#include "programs/files/file_box.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/keys.h"
#include "programs/files/critical_error.h"
#include "programs/files/dos_calls.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// Runs the file-name box and the plain directory view over one shared state, file_box, and one
// listing buffer in PC memory. For a name, open_file_box draws the box and empties the listing,
// list_files fills it, and enter_file_name handles the keys and closes the box; file_path then
// reads the result. That order matters, since opening the box wipes any earlier listing.
// show_directory goes through its own box, listing and key loop in one call.
FileBox file_box;

namespace {

constexpr int SHOWN = 8;
// These offsets follow the record DOS fills in for a find-first call; the 13 name bytes are 12
// characters and a NUL.
constexpr uint32_t ENTRY_ATTRIBUTE = 21;
constexpr uint32_t ENTRY_SIZE = 26;
constexpr uint32_t ENTRY_NAME = 30;
constexpr uint32_t ENTRY_NAME_BYTES = 13;
constexpr size_t PICKED_NAME_CHARS = 12;
constexpr size_t PATH_FIELD_CHARS = 26;
constexpr int NAME_ROW = 17;
constexpr int NAME_COLUMN = 25;
constexpr int LIST_COLUMN = 33;
constexpr int FIRST_LIST_ROW = 6;
constexpr int DIRECTORY_NAME_COLUMN = 29;
constexpr int SIZE_COLUMN = 44;
// Typing starts just above the space (32), because the name field is padded with spaces and
// file_path stops at the first one.
constexpr uint8_t FIRST_TYPED = 33;
constexpr uint8_t LAST_TYPED = 126;

uint32_t entry_at(int index) {
  return buffers.directory_listing.linear() + uint32_t(index * LISTING_ENTRY_BYTES);
}

void clear_name_field() {
  std::memset(file_box.file_name, ' ', FILE_NAME_CHARS);
  file_box.file_name[FILE_NAME_CHARS] = 0;
}

// The path field: 26 characters, the current drive and directory when they
// fit, else blanks; nothing when the drive did not answer.
std::optional<std::string> path_field() {
  const std::optional<std::string> path = dos_current_directory(PATH_FIELD_CHARS);
  // Callers clear critical_error_flag beforehand; a 99 left from an earlier error would make a
  // good path look like a failed drive.
  if (critical()) return std::nullopt;
  std::string field = path.value_or("");
  field.resize(PATH_FIELD_CHARS, ' ');
  return field;
}

void draw_blanks(int column, int row, int count) {
  draw_text_at_cell(column, row, std::string(size_t(count), ' '));
}

void draw_directory_lines() {
  // scroll_listing keeps listing_first at most listing_count - 8, or at 0 for a short listing, so
  // each entry read here exists.
  for (int i = 0; i < std::min<int>(SHOWN, file_box.listing_count); ++i) {
    const int entry = file_box.listing_first + i;
    const int row = FIRST_LIST_ROW + i;
    draw_blanks(DIRECTORY_NAME_COLUMN, row, 12);
    draw_text_at_cell(DIRECTORY_NAME_COLUMN, row, DirectoryListing::name(entry));
    if (DirectoryListing::attribute(entry) == ATTR_DIRECTORY) {
      // Six characters, the same width as size_cells answers, so scrolling leaves nothing of the
      // previous size behind.
      draw_text_at_cell(SIZE_COLUMN, row, "<DIR> ");
    } else {
      draw_text_at_cell(SIZE_COLUMN, row, size_cells(DirectoryListing::size(entry)));
    }
  }
}

std::string right_aligned(uint32_t value, const char* unit) {
  std::string digits = std::to_string(value) + unit;
  // The text must not exceed 6 characters, or the unsigned subtraction wraps; the limits in
  // size_cells ensure that.
  return std::string(6 - digits.size(), ' ') + digits;
}

}  // namespace

uint8_t DirectoryListing::attribute(int index) { return pc_memory().read8(entry_at(index) + ENTRY_ATTRIBUTE); }

uint32_t DirectoryListing::size(int index) { return pc_memory().read32(entry_at(index) + ENTRY_SIZE); }

std::string DirectoryListing::name(int index) {
  std::string name = pc_memory().read_string(entry_at(index) + ENTRY_NAME, ENTRY_NAME_BYTES);
  if (name.size() > PICKED_NAME_CHARS) name.resize(PICKED_NAME_CHARS);
  return name;
}

std::string file_path() {
  const std::string_view field(file_box.file_name, FILE_NAME_CHARS);
  // A full field may hold neither character; both finds then answer npos and the whole field is
  // taken.
  return std::string(field.substr(0, std::min(field.find(' '), field.find('\0'))));
}

std::string size_cells(uint32_t size) {
  constexpr uint32_t CELLS_LIMIT = 1000000;
  constexpr uint32_t UNIT_LIMIT = 100000;
  if (size < CELLS_LIMIT) return right_aligned(size, "");
  // Rounds up, in 64 bits so that sizes near 4 GB do not wrap: 1000000 bytes show as 977K, and
  // 104857600 bytes, being 102400K, go on to show as 100M.
  const uint32_t kilobytes = uint32_t((uint64_t(size) + 1023) / 1024);
  if (kilobytes < UNIT_LIMIT) return right_aligned(kilobytes, "K");
  return right_aligned(uint32_t((uint64_t(size) + 1048575) / 1048576), "M");
}

void open_file_box() {
  open_framed_menu(178, 20, 464, 174);
  for (int i = 0; i < SHOWN; ++i)
    draw_text_at_cell(28, FIRST_LIST_ROW + i, "F" + std::to_string(i + 1) + "-> ");
  draw_text_at_cell(25, 15, "Path:");
  draw_text_at_cell(25, 16, "Filename:");
  draw_text_at_cell(28, 20, "Scroll with  PgUp / PgDn");
  draw_text_at_cell(25, 21, "ENTER to proceed / ESC to exit");
  critical_error_flag = 0;
  const std::optional<std::string> path = path_field();
  if (path) {
    draw_blanks(30, 15, 20);
    draw_text_at_cell(30, 15, *path);
  }
  // Zeroed entries make an F-key on a row past the end of the listing pick an empty name and not a
  // leftover one.
  pc_memory().fill(buffers.directory_listing.linear(), DIRECTORY_LISTING_SIZE, 0);
  file_box.listing_count = 0;
}

void list_files(std::string_view pattern, int max) {
  max = std::clamp(max, 0, LISTING_MAX);
  // The answer is clamped as well, so a negative one counts as no files.
  file_box.listing_count = int16_t(
      std::clamp<int>(gk_find_files(pattern, buffers.directory_listing, int16_t(max)), 0, max));
}

// Rows without an entry are blanked too, so a name deleted from a shorter
// listing does not stay on the screen.
void show_listing_names() {
  for (int i = 0; i < SHOWN; ++i) {
    draw_blanks(LIST_COLUMN, FIRST_LIST_ROW + i, 13);
    if (i < file_box.listing_count)
      draw_text_at_cell(LIST_COLUMN, FIRST_LIST_ROW + i,
                        DirectoryListing::name(file_box.listing_first + i));
  }
}

bool scroll_listing(KeyCode key, void (*show)()) {
  if (key == KEY_PGUP) {
    file_box.listing_first = int16_t(std::max(0, file_box.listing_first - SHOWN));
  } else if (key == KEY_PGDN) {
    if (file_box.listing_count < SHOWN) return true;
    // Stops at a full last page: with 20 entries listing_first goes 0, 8, 12, and PgUp then goes
    // back to 4 and 0.
    file_box.listing_first =
        int16_t(std::min(file_box.listing_first + SHOWN, file_box.listing_count - SHOWN));
  } else {
    return false;
  }
  show();
  return true;
}

int picked_index(KeyCode key) {
  // The function keys differ in the high byte and have a zero low byte, so F3 gives 2, which is
  // entry 10 when listing_first is 8. The result is not compared with listing_count.
  if (key < KEY_F1 || key > KEY_F8 || (key & 0xFF) != 0) return -1;
  return file_box.listing_first + ((key - KEY_F1) >> 8);
}

void pick_entry(int index) {
  clear_name_field();
  const std::string name = index < LISTING_MAX ? DirectoryListing::name(index) : std::string();
  std::memcpy(file_box.file_name, name.data(), name.size());
  draw_blanks(NAME_COLUMN, NAME_ROW, 13);
  draw_text_at_cell(NAME_COLUMN, NAME_ROW, name);
  if (file_box.picking_lock_status && index < LISTING_MAX) {
    // The archive bit has no bearing on locking: 0x20 becomes 0 and shows U, 0x21 becomes 0x01 and
    // shows L, and any other remaining bit shows X.
    file_box.lock_status = DirectoryListing::attribute(index) & uint8_t(~ATTR_ARCHIVE);
    file_box.lock_index = int16_t(index);
    const char* letter = file_box.lock_status == 0                ? "U"
                         : file_box.lock_status == ATTR_READ_ONLY ? "L"
                                                                  : "X";
    draw_text_at_cell(41, NAME_ROW, "Status: ");
    draw_text_at_cell(48, NAME_ROW, letter);
  }
  // Lets typing and Backspace carry on from the end of the picked name.
  file_box.name_length = int16_t(name.size());
}

int16_t enter_file_name() {
  clear_name_field();
  file_box.listing_first = 0;
  file_box.name_length = 0;
  show_listing_names();
  int16_t outcome = 0;
  while (outcome == 0) {
    const KeyCode key = read_key();
    if (key == KEY_ESC) {
      outcome = NAME_CANCELLED;
    } else if (key == KEY_ENTER) {
      outcome = NAME_ENTERED;
    } else if (key == KEY_BACKSPACE) {
      // On an empty name the length stays 0 and the first cell is simply blanked again.
      file_box.name_length = int16_t(std::max(0, file_box.name_length - 1));
      draw_blanks(NAME_COLUMN + file_box.name_length, NAME_ROW, 1);
      file_box.file_name[file_box.name_length] = ' ';
    } else if (const int index = picked_index(key); index >= 0) {
      pick_entry(index);
    } else if (scroll_listing(key, show_listing_names)) {
    } else if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
    } else if (uint8_t c = key_char(key);
               c >= FIRST_TYPED && c <= LAST_TYPED && file_box.name_length < FILE_NAME_CHARS) {
      if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
      draw_text_at_cell(NAME_COLUMN + file_box.name_length, NAME_ROW, std::string(1, char(c)));
      // The length test above keeps this write off the NUL at FILE_NAME_CHARS.
      file_box.file_name[file_box.name_length++] = char(c);
    }
  }
  leave_menu();
  // After Esc the typed characters are still in file_name, so look at the outcome before using
  // file_path.
  return outcome;
}

void show_directory() {
  critical_error_flag = 0;
  file_box.listing_first = 0;
  open_framed_menu(178, 20, 464, 174);
  draw_text_at_cell(35, 4, "Directory");
  draw_text_at_cell(25, 15, "Path:");
  draw_text_at_cell(28, 20, "Scroll with  PgUp / PgDn");
  draw_text_at_cell(25, 21, "ENTER to proceed / ESC to exit");
  const std::optional<std::string> path = path_field();
  // The drive did not answer, so the box closes without asking it for a listing.
  if (!path) {
    leave_menu();
    return;
  }
  draw_text_at_cell(30, 16, *path);
  list_files("*.*");
  for (;;) {
    draw_directory_lines();
    const KeyCode key = read_key();
    if (key == KEY_ESC || key == KEY_ENTER) break;
    if (key == KEY_CTRL_PRTSC) print_screen_key();
    // The callback is empty because the loop redraws the lines on its next pass anyway.
    scroll_listing(key, [] {});
  }
  leave_menu();
}

void reset_file_box() {
  file_box = FileBox{};
  // An empty name field is made of spaces, which the default FileBox alone is not relied on to
  // supply.
  clear_name_field();
}

}  // namespace vellomatic
