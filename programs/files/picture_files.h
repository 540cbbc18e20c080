// SPDX-License-Identifier: MIT
#pragma once
// The program's picture files and the file side of the font loads.
//
// Page file (.PAG): a map of the page's 2784 blocks of 30 bytes (byte i is
// BLOCK_PRESENT when block i is stored, 0 when it is empty), the letters
// "VX", then the stored blocks in ascending order. Block i is page bytes
// 30 i .. 30 i + 29; four blocks make a page row.
//
// Screen file (.SCN): 16384 bytes in the CGA layout: the 100 even lines of
// 80 bytes, 192 filler bytes, the 100 odd lines, 192 filler bytes. Line k
// is page row s + k from the window's byte column, s the window's row
// (at most 496, so that 200 rows fit on the page).
//
// Icon file (.ICN): the icon-file rectangle as eight little-endian signed
// words (left, right, left_shadow, right_shadow, top, top_shadow, bottom,
// bottom_shadow; screen dots), the word ICON_FILE_MAGIC, then bottom - top
// rows of (right - left) / 8 bytes from the page under the window.

#include <cstdint>

#include "programs/files/file_source.h"

namespace vellomatic {

inline constexpr int PAGE_BLOCK_COUNT = 2784;
inline constexpr int PAGE_BLOCK_BYTES = 30;
inline constexpr uint8_t BLOCK_PRESENT = 10;
inline constexpr int PAGE_HEADER_BYTES = PAGE_BLOCK_COUNT + 2;
inline constexpr uint16_t SCREEN_FILE_BYTES = 16384;
inline constexpr uint16_t SCREEN_READ_LIMIT = 16512;
inline constexpr uint16_t SCREEN_ODD_LINES = 8192;
inline constexpr int SCREEN_FILE_ROWS = 200;
inline constexpr int32_t SCREEN_FILE_TOP_MAX = 496;
inline constexpr uint16_t ICON_FILE_MAGIC = 4321;
inline constexpr int ICON_HEADER_BYTES = 18;

// How a reader ended.
enum class ReadOutcome { Loaded, WrongKind, Failed, Cancelled };

void save_page_file();
void load_page_file();
void save_screen_file();
void load_screen_file();
void load_bitmap_font_file();
void load_stroked_font_file();

// Fills WorkBuffer bytes 0..2783 with the block map of the page.
void build_block_map();
// Rows of 80-byte stride from WorkBuffer into the page at the window: w
// bytes a row from byte x / 8, h rows from row y, by overlay_mode.
// `screen_load` counts the window's row as at most 496.
void put_rows(int x, int y, int w, int h, bool screen_load = false);

// The readers behind the loads, after the open.
ReadOutcome read_page_file(FileSource& source);
ReadOutcome read_screen_file(FileSource& source);
// The icon's header, then `place` on the icon-file rectangle (false: the
// user cancelled, nothing more is read), then its rows into the page.
ReadOutcome read_icon_file(FileSource& source, bool (*place)());

// The move editor of an icon load on icon_file_rect: true after Enter,
// false after Esc. The caller saves the screen before and restores it.
bool place_icon();

}  // namespace vellomatic
