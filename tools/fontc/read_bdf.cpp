// SPDX-License-Identifier: MIT
// Glyph Bitmap Distribution Format (BDF 2.1): the keywords the compiler
// needs; every other line is skipped.

#include <charconv>
#include <sstream>
#include <vector>

#include "tools/fontc/font_source.h"
#include "tools/fontc/read_text.h"

namespace fontc {
namespace {

// Skips the keyword and returns the numbers after it, at least `count` of them, so callers may
// index below `count` unchecked. Extra numbers are kept: "DWIDTH 8 0" with a count of 1 returns
// both.
std::vector<int> numbers(const LineReader& in, const std::string& line, size_t count) {
  std::istringstream words(line);
  std::string keyword, word;
  words >> keyword;
  std::vector<int> out;
  while (words >> word) {
    int v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) in.fail("not a number: " + word);
    out.push_back(v);
  }
  if (out.size() < count) in.fail(keyword + " needs " + std::to_string(count) + " numbers");
  return out;
}

// Matches the keyword as a whole word: it must be followed by a blank or the end of the line, so a
// longer keyword with the same beginning doesn't match.
bool starts(const std::string& line, const char* keyword) {
  const std::string k(keyword);
  return line.compare(0, k.size(), k) == 0 && (line.size() == k.size() || line[k.size()] == ' ');
}

// Takes the text between the first and last quote. With no quote, or just one, the result is
// empty.
std::string quoted(const std::string& line) {
  const size_t a = line.find('"'), b = line.rfind('"');
  return a == std::string::npos || b <= a ? std::string() : line.substr(a + 1, b - a - 1);
}

int hex_digit(const LineReader& in, char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // fail is [[noreturn]], so no return value is needed on this path.
  in.fail(std::string("not a hex digit: ") + c);
}

void read_rows(LineReader& in, SourceGlyph& g) {
  // BDF pads each row to whole bytes: a width of 9 takes 2 bytes, hence 4 hex digits.
  const int bytes = (g.width + 7) / 8;
  g.dots.assign(size_t(g.width) * size_t(g.height), 0);
  std::string line;
  for (int row = 0; row < g.height; ++row) {
    // The length check keeps the digit index below within the line; surplus digits are ignored.
    if (!in.next(line) || int(line.size()) < 2 * bytes) in.fail("short BITMAP row");
    for (int col = 0; col < g.width; ++col) {
      const int digit = hex_digit(in, line[size_t(col / 4)]);
      // The leftmost dot is the highest bit: column 5 is in digit 1, shifted right by 2.
      g.dots[size_t(row) * size_t(g.width) + size_t(col)] = (digit >> (3 - col % 4)) & 1;
    }
  }
  if (!in.next(line) || line != "ENDCHAR") in.fail("ENDCHAR expected");
}

}  // namespace

BitmapSource read_bdf(const std::string& path) {
  LineReader in(path);
  BitmapSource font;
  std::string line, family, weight;
  // `encoding` and `glyph` gather one character's lines and are reset at STARTCHAR, so nothing
  // carries over from the previous character.
  int encoding = -1;
  SourceGlyph glyph;
  while (in.next(line)) {
    if (starts(line, "FAMILY_NAME")) family = quoted(line);
    else if (starts(line, "WEIGHT_NAME")) weight = quoted(line);
    else if (starts(line, "CHARSET_REGISTRY")) font.unicode = quoted(line) == "ISO10646";
    else if (starts(line, "FONT_ASCENT")) font.ascent = numbers(in, line, 1)[0];
    else if (starts(line, "FONT_DESCENT")) font.descent = numbers(in, line, 1)[0];
    else if (starts(line, "STARTCHAR")) glyph = SourceGlyph{}, encoding = -1;
    else if (starts(line, "ENCODING")) encoding = numbers(in, line, 1)[0];
    else if (starts(line, "DWIDTH")) glyph.advance = numbers(in, line, 1)[0];
    else if (starts(line, "BBX")) {
      const auto v = numbers(in, line, 4);
      // Negative sizes would turn into huge ones in the size_t arithmetic of read_rows; the upper
      // limit bounds the dots to 1024 x 1024.
      if (v[0] < 0 || v[1] < 0 || v[0] > 1024 || v[1] > 1024) in.fail("BBX out of range");
      glyph.width = v[0], glyph.height = v[1], glyph.x = v[2], glyph.y = v[3];
    } else if (line == "BITMAP") {
      read_rows(in, glyph);
      // A glyph with a negative encoding has its rows read, to move past them, but isn't stored.
      // If an encoding repeats, the last glyph wins.
      if (encoding >= 0) font.glyphs[encoding] = glyph;
    }
  }
  if (font.glyphs.empty()) in.fail("no glyphs");
  // "Medium" counts as the plain weight and is left out; "Bold" would be appended to the family
  // name.
  font.name = weight.empty() || weight == "Medium" ? family : family + " " + weight;
  return font;
}

}  // namespace fontc
