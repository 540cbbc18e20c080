// SPDX-License-Identifier: MIT
#include "programs/text/import/text_import.h"

#include <algorithm>
#include <span>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/files/dos_calls.h"
#include "programs/files/error_boxes.h"
#include "programs/files/file_frame.h"
#include "programs/text/text_mode.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

// Loads fixed-record text files and draws them onto the page in the elected font. import_text
// checks the font's cell, has read_file bring the records into WorkBuffer, then lets
// draw_text_blocks go through the windows of the left and right halves. Each block copies its part
// of the page to the screen, draws its lines there and copies the result back. The window, the
// text cursor and font_kind are shared state: the first two end at the top left, and font_kind
// gets its earlier value back.
const TextImport TEXT80{"Load Text80 file", 33, "*.T80", 5440, 40, 10, 12, 10};
// The byte limit is two halves of records: 2 * 86 * 60 = 10320 here, and 2 * 68 * 40 = 5440 for
// TEXT80.
const TextImport TEXT120{"Load Text120 file", 32, "*.120", 10320, 60, 8, 8, 8};

namespace {

constexpr int LISTED_NAMES = 80;
constexpr uint32_t FONT_CELL_WIDTH = 86;
constexpr uint32_t FONT_CELL_HEIGHT = 88;
constexpr int16_t FIRST_BASELINE = 12;
constexpr int16_t RIGHT_HALF_X = 160;
constexpr int16_t RIGHT_HALF_COL = 40;
// Raw bytes of a text file pass through WorkBuffer above the records.
constexpr uint32_t RAW_STAGE = 16384;
constexpr uint16_t RAW_CHUNK = 4096;
constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t CTRL_Z = 0x1A;

struct Block {
  int32_t window_row;
  int lines;
  int first_record;  // within its half
};

// The blocks of one half: each window starts 12 rows above the baseline of
// the block's first line, so the lines run on at their step from block to
// block.
constexpr Block TEXT80_BLOCKS[] = {{0, 17, 0}, {170, 17, 17}, {340, 16, 34}, {500, 18, 50}};
// A window row is the first record times the line step, 21 * 8 = 168 for the second block.
// Changing a line count means moving all the blocks after it.
constexpr Block TEXT120_BLOCKS[] = {{0, 21, 0}, {168, 21, 21}, {336, 21, 42}, {504, 22, 63}};
constexpr int TEXT80_HALF_RECORDS = 68;
// The distance between the halves in the file, not the number of lines drawn: the blocks above
// cover 21 + 21 + 21 + 22 = 85 records.
constexpr int TEXT120_HALF_RECORDS = 86;

// The cell must match exactly, because the window rows and the start of the right half are fixed
// for that one size.
bool font_fits(const TextImport& import) {
  const pc::Memory& memory = pc_memory();
  const uint32_t font = buffers.elected_map_font.linear();
  return int8_t(memory.read8(font + FONT_CELL_HEIGHT)) == import.font_height &&
         int8_t(memory.read8(font + FONT_CELL_WIDTH)) == import.font_width;
}

void warn_font(const char* first_line, const char* second_line) {
  show_message_box(142, 28, 498, 82, {{22, 6, first_line}, {22, 7, second_line}, {30, 9, "Key ENTER to resume"}});
}

bool read_file(const TextImport& import) {
  const auto path = ask_for_file({import.title_column, import.title, import.pattern, LISTED_NAMES});
  if (!path) return false;
  // Clears the record area before the open, so the earlier contents of WorkBuffer are gone even if
  // the open fails; a cancelled file question returns before this.
  pc_memory().fill(buffers.work_buffer.linear(), import.bytes, 0);
  const auto handle = open_for_load(*path);
  if (!handle) return false;
  DosFileSource source(*handle);
  read_text_records(source, import.bytes);
  dos_close(*handle);
  return true;
}

void set_block_window(int16_t col, int32_t row) {
  screen_window.window_col = col;
  screen_window.window_row = row;
  text_x = col ? RIGHT_HALF_X : 0;
  text_y = FIRST_BASELINE;
}

void import_text(const TextImport& import, void (*warn)()) {
  if (!font_fits(import)) return warn();
  if (!read_file(import)) return;
  // Drawing needs the elected font as the current kind, so the user's kind is kept here and put
  // back once the page is done.
  const FontKind kept = font_kind;
  font_kind = ELECTED_MAP;
  gk_set_font(buffers.elected_map_font);
  clip_to_text_area();
  set_block_window(0, 0);
  hide_text_cursor();
  gk_move_to(0, FIRST_BASELINE);
  draw_text_blocks(import);
  // Goes back to the top left window, so that page_to_screen shows the start of the text and not
  // the last block drawn.
  set_block_window(0, 0);
  page_to_screen();
  save_screen();
  show_text_cursor();
  font_kind = kept;
  select_current_font();
  clip_to_screen();
  gk_show_cursor();
}

}  // namespace

void read_text_records(FileSource& source, uint16_t bytes) {
  pc::Memory& memory = pc_memory();
  const uint32_t records = buffers.work_buffer.linear();
  // The raw bytes are staged 16384 bytes up, beyond the longest record area of 10320, so a new
  // chunk cannot overwrite records already stored.
  const uint32_t stage = records + RAW_STAGE;
  memory.fill(records, bytes, 0);
  uint32_t filled = 0;
  bool held_cr = false;  // a CR at the end of a chunk, waiting for its LF
  while (filled < bytes) {
    const DosAnswer got = source.read(far_at(stage), RAW_CHUNK);
    if (!got.ok || got.value == 0) break;
    for (uint32_t i = 0; i < got.value && filled < bytes; ++i) {
      const uint8_t c = memory.read8(stage + i);
      if (c == CTRL_Z) return;
      // A CR is held until the next byte shows whether it belongs to a CR-LF pair, even across
      // chunks. 41 0D 0A 42 is stored as 41 0A 42, while a CR followed by another byte is written
      // out first.
      if (held_cr && c != LF) memory.write8(records + filled++, CR);
      held_cr = c == CR;
      // The limit is tested again because the held CR may just have taken the last free byte.
      if (!held_cr && filled < bytes) memory.write8(records + filled++, c);
    }
  }
  // A CR that ends the input has no LF after it, so it is stored if there is room.
  if (held_cr && filled < bytes) memory.write8(records + filled, CR);
}

void draw_text_block(const TextImport& import, int count, int offset) {
  page_to_screen();
  const pc::Memory& memory = pc_memory();
  const uint32_t records = buffers.work_buffer.linear();
  for (int line = 0; line < count; ++line) {
    for (int j = 0; j < import.record; ++j) {
      const int at = offset + line * import.record + j;
      // Positions past the import's byte limit are drawn as character 0 and not read from the rest
      // of WorkBuffer.
      const uint8_t c = at < import.bytes ? memory.read8(records + uint32_t(at)) : 0;
      gk_move_to(text_x, text_y);
      gk_set_underline_gap(text_settings.under_gap);
      gk_set_underline(text_settings.underline);
      gk_set_text_face(text_settings.map_style);
      gk_set_text_mode(text_settings.map_write_mode);
      gk_draw_char(c);
      // Nothing else in this loop moves text_x, so the step to the next character comes from
      // reading the pen back.
      read_back_pen();
    }
    text_y = int16_t(text_y + import.line_step);
    text_x = screen_window.window_col != 0 ? RIGHT_HALF_X : 0;
  }
  screen_to_page();
}

void draw_text_blocks(const TextImport& import) {
  // The record length tells the formats apart: 40 selects the Text80 blocks, anything else the
  // Text120 ones.
  const bool text80 = import.record == TEXT80.record;
  const std::span<const Block> blocks = text80 ? std::span<const Block>(TEXT80_BLOCKS)
                                               : std::span<const Block>(TEXT120_BLOCKS);
  const int half_records = text80 ? TEXT80_HALF_RECORDS : TEXT120_HALF_RECORDS;
  for (int half = 0; half < 2; ++half) {
    for (const Block& block : blocks) {
      set_block_window(int16_t(half * RIGHT_HALF_COL), block.window_row);
      // The second block of the right half of a Text80 file starts at (1 * 68 + 17) * 40 = 3400.
      draw_text_block(import, block.lines, (half * half_records + block.first_record) * import.record);
    }
  }
}

void warn_text80_font() {
  warn_font("When doing a Text80 load, you must", "use an elective font 12 W * 10 H.");
}

void warn_text120_font() {
  warn_font("When doing a Text120 load, you must", "use an elective font 8 W * 8 H.");
}

void load_text80() { import_text(TEXT80, warn_text80_font); }
void load_text120() { import_text(TEXT120, warn_text120_font); }

}  // namespace vellomatic
