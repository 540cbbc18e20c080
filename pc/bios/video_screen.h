// SPDX-License-Identifier: MIT
#pragma once
// Video memory seen through the current mode: character cells (two bytes
// each in the text modes; eight scan lines of one or two bytes in the
// graphics modes) and dots. Every address wraps inside the 16 KiB of the
// CGA, as its address decoding does.

#include <cstdint>

#include "pc/bios/video_font.h"
#include "pc/bios/video_modes.h"
#include "pc/memory.h"

namespace pc {

// A window of character cells, corners included.
struct CellWindow {
  int top = 0, left = 0, bottom = 0, right = 0;
};

class VideoScreen {
 public:
  // `page_start` is the byte offset of the page in video memory (text modes).
  VideoScreen(Memory& memory, const VideoMode& mode, uint16_t page_start = 0)
      : memory_(memory), mode_(mode), page_start_(page_start) {}

  int columns() const { return mode_.columns; }
  int width() const { return mode_.columns * 8; }

  // Text modes: the character and attribute of a cell.
  uint8_t read_char(int column, int row) const;
  uint8_t read_attribute(int column, int row) const;
  void write_char(int column, int row, uint8_t ch);
  void write_attribute(int column, int row, uint8_t attribute);

  // Graphics modes: a glyph in a cell. `colour` bit 7 combines the glyph
  // with what is there by exclusive or; its low bits are the colour of the
  // set dots in the four-colour modes.
  void draw_glyph(int column, int row, const Glyph& glyph, uint8_t colour);
  // The cell's dots as a glyph (any colour other than 0 counts as set).
  Glyph read_glyph(int column, int row) const;

  // Graphics modes: one dot. `colour` bit 7 combines by exclusive or.
  void write_dot(int x, int y, uint8_t colour);
  uint8_t read_dot(int x, int y) const;

  // Moves the cells of the window up (or down) by `lines` rows and fills
  // the rows that open with blanks of `fill` (the attribute in text modes,
  // the byte value in graphics modes). Zero lines, or more than the window
  // holds, blank the whole window.
  void scroll(const CellWindow& window, int lines, uint8_t fill, bool up);

 private:
  uint32_t text_address(int column, int row) const;
  uint32_t line_address(int y, int byte) const;
  // The `count` bytes at `address` when they lie in video memory without
  // wrapping around its end; null otherwise (or for no bytes).
  uint8_t* unwrapped(uint32_t address, int count);
  void copy_bytes(uint32_t to, uint32_t from, int count);
  void copy_row(const CellWindow& w, int to, int from);
  void fill_row(const CellWindow& w, int row, uint8_t fill);

  Memory& memory_;
  const VideoMode& mode_;
  uint16_t page_start_;
};

}  // namespace pc
