// SPDX-License-Identifier: MIT
// The glyph sheet: a font drawn in plain text, one cell per glyph.
//
//   # comment                   (also blank lines)
//   name PC 8x8                 the font's name
//   cell 8 8                    cell width and height in dots
//   ascent 7                    rows above the baseline, baseline included
//   descent 1                   rows below it; ascent + descent = height
//   char 65                     a glyph: its code, optionally "advance N"
//   ..###...                    then `height` rows of `width` dots,
//   .##.##..                    '#' set and '.' clear
//
// Header lines come before the first glyph.

#include <charconv>
#include <sstream>

#include "tools/fontc/font_source.h"
#include "tools/fontc/read_text.h"

namespace fontc {
namespace {

int number(const LineReader& in, const std::string& word) {
  int v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size()) in.fail("not a number: " + word);
  return v;
}

struct SheetHeader {
  int width = 0, height = 0, ascent = -1, descent = -1;
};

// A "char" line and the rows under it.
void read_glyph(LineReader& in, std::istringstream& words, const SheetHeader& h,
                BitmapSource& font) {
  std::string word;
  if (!(words >> word)) in.fail("char needs a code");
  const int code = number(in, word);
  if (code < 0 || code > 255) in.fail("char code outside 0..255");
  if (font.glyphs.count(code)) in.fail("char " + word + " appears twice");
  SourceGlyph g;
  g.width = h.width, g.height = h.height, g.advance = h.width, g.y = -h.descent;
  if (words >> word) {
    if (word != "advance" || !(words >> word)) in.fail("expected: advance N");
    g.advance = number(in, word);
    if (g.advance < 0 || g.advance > 255) in.fail("advance outside 0..255");
  }
  std::string row;
  for (int r = 0; r < h.height; ++r) {
    if (!in.next(row) || int(row.size()) != h.width) in.fail("a row of the cell width expected");
    for (char dot : row) {
      if (dot != '#' && dot != '.') in.fail("rows hold only '#' and '.'");
      g.dots.push_back(dot == '#');
    }
  }
  font.glyphs[code] = std::move(g);
}

}  // namespace

BitmapSource read_sheet(const std::string& path) {
  LineReader in(path);
  BitmapSource font;
  SheetHeader h;
  std::string line, key;
  while (in.next(line)) {
    std::istringstream words(line);
    if (!(words >> key) || key[0] == '#') continue;
    if (key == "char") {
      if (h.width <= 0 || h.height <= 0 || h.ascent < 1 || h.descent < 0 ||
          h.ascent + h.descent != h.height)
        in.fail("cell, ascent and descent (ascent + descent = height) come first");
      read_glyph(in, words, h, font);
      continue;
    }
    if (!font.glyphs.empty()) in.fail(key + " after the first glyph");
    std::string a, b;
    if (key == "name") {
      std::getline(words >> std::ws, font.name);
    } else if (key == "cell" && words >> a >> b) {
      h.width = number(in, a), h.height = number(in, b);
    } else if (key == "ascent" && words >> a) {
      h.ascent = number(in, a);
    } else if (key == "descent" && words >> a) {
      h.descent = number(in, a);
    } else {
      in.fail("unknown line: " + line);
    }
  }
  if (font.glyphs.empty()) in.fail("no glyphs");
  font.ascent = h.ascent;
  font.descent = h.descent;
  return font;
}

}  // namespace fontc
