// SPDX-License-Identifier: MIT
#pragma once
// Text80 and Text120 files set onto the page in the elected font, in two
// halves side by side. A file is fixed records without line ends, every
// byte a character code: Text80 (.T80) 40 characters a record on 10-dot
// lines of 12-dot characters, records 0..67 the left half and 68..135 the
// right; Text120 (.120) 60 characters on 8-dot lines of 8-dot characters,
// records 0..84 the left half and 86..170 the right, from baseline 12 of
// each half down to 684. Records 85 and 171 have no line of their own on
// the page and are not drawn.

#include <cstdint>

#include "programs/files/file_source.h"

namespace vellomatic {

struct TextImport {
  const char* title;
  int title_column;
  const char* pattern;
  uint16_t bytes;         // read at most
  int record;             // characters a record
  int line_step;          // dots between baselines
  int8_t font_width;      // the elected font's cell it needs
  int8_t font_height;
};

extern const TextImport TEXT80;
extern const TextImport TEXT120;

void load_text80();
void load_text120();
void warn_text80_font();
void warn_text120_font();

// Reads the file as the run-time's text mode does (the CR of each CR-LF
// pair dropped, a Ctrl-Z byte ends it) into WorkBuffer, at most `bytes`;
// the rest of those bytes are 0.
void read_text_records(FileSource& source, uint16_t bytes);
// Draws the records of WorkBuffer onto the page in the import's blocks.
void draw_text_blocks(const TextImport& import);
// One block: `count` lines from WorkBuffer offset `offset`, at the window
// and cursor set before.
void draw_text_block(const TextImport& import, int count, int offset);

}  // namespace vellomatic
