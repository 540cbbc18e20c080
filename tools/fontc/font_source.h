// SPDX-License-Identifier: MIT
#pragma once
// Fonts as the compiler reads them from their sources, before they are laid
// out into the kernel's images.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fontc {

// A source that cannot be read or a font that cannot be built; the message
// names the file and, where there is one, the line.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bit-mapped glyph with its own box, as BDF describes it: `width` x
// `height` dots whose bottom-left dot lies `x` dots right of the pen and `y`
// rows above the baseline row (y = 0 is the baseline row, -1 the row below).
struct SourceGlyph {
  int advance = 0;
  int width = 0, height = 0;
  int x = 0, y = 0;
  std::vector<uint8_t> dots;  // rows top first, 1 = set

  bool at(int column, int row) const { return dots[size_t(row) * size_t(width) + size_t(column)]; }
};

struct BitmapSource {
  std::string name;
  int ascent = 0, descent = 0;          // the font's own line metrics
  std::map<int, SourceGlyph> glyphs;    // by the source's encoding
  bool unicode = false;                 // encodings are Unicode code points
};

// A stroked glyph in Hershey coordinates: x rightwards, y downwards, in
// font units; `left` and `right` bound the glyph's advance.
struct SourceStroke {
  std::vector<std::pair<int, int>> points;
};
struct StrokedGlyphSource {
  int left = 0, right = 0;
  std::vector<SourceStroke> strokes;
};
struct StrokedSource {
  std::string name;
  std::map<int, StrokedGlyphSource> glyphs;  // by character code
};

BitmapSource read_bdf(const std::string& path);
BitmapSource read_sheet(const std::string& path);
// Hershey .jhf: the n-th glyph of the file is character `first_code` + n.
StrokedSource read_jhf(const std::string& path, int first_code = 32);

}  // namespace fontc
