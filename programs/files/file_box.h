// SPDX-License-Identifier: MIT
#pragma once
// The file box: the current path, eight names of the listing beside the
// keys F1 to F8, scrolling with PgUp and PgDn, and the name field in which
// a name is typed or picked. Also the "Directory" box of MiniDOS, which
// shows the listing with the sizes.
//
// The DirectoryListing lies in PC memory (buffers.directory_listing), where
// the kernel's directory search fills it: up to LISTING_MAX entries of 44
// bytes, each a DOS search record (attribute at 21, size at 26, the name at
// 30, NUL-terminated) and a zero byte.

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/core/keys.h"

namespace vellomatic {

inline constexpr int LISTING_MAX = 200;
inline constexpr int LISTING_ENTRY_BYTES = 44;
inline constexpr int FILE_NAME_CHARS = 30;
inline constexpr int16_t NAME_ENTERED = 1;
inline constexpr int16_t NAME_CANCELLED = 99;

struct DirectoryListing {
  static uint8_t attribute(int index);
  static uint32_t size(int index);
  static std::string name(int index);  // at most 12 characters
};

// The file box's listing position, its name field and what a pick shows.
struct FileBox {
  int16_t listing_count = 0;
  int16_t listing_first = 0;
  // The name field: 30 characters, blank-padded; name_length is where typing
  // goes on.
  char file_name[FILE_NAME_CHARS + 1] = {};
  int16_t name_length = 0;
  // What pick_entry shows and remembers when the box serves lock/unlock.
  bool picking_lock_status = false;
  uint8_t lock_status = 0;  // attribute without the archive bit
  int16_t lock_index = 0;
};
extern FileBox file_box;

// The path the name field gives: its text up to the first blank.
std::string file_path();

void open_file_box();
// gk_find_files(pattern, DirectoryListing, max) into listing_count.
void list_files(std::string_view pattern, int max = LISTING_MAX);
void show_listing_names();
// NAME_ENTERED after Enter, NAME_CANCELLED after Esc; closes the box.
int16_t enter_file_name();
void pick_entry(int index);
// PgUp and PgDn of every listing: true when `key` was one of them. The
// names shown are redrawn by `show`.
bool scroll_listing(KeyCode key, void (*show)());
// F1..F8: the listing index the key picks, or -1.
int picked_index(KeyCode key);
void show_directory();

// The six cells of the size column: the decimal digits right-aligned up to
// 999999; larger sizes in kilobytes (rounded up) with a "K", or megabytes
// with an "M" when the kilobytes need more than five digits.
std::string size_cells(uint32_t size);

void reset_file_box();

}  // namespace vellomatic
