// SPDX-License-Identifier: MIT
// Hershey fonts in the .jhf text form: per glyph a 5-column number, a
// 3-column count of coordinate pairs, then the pairs as letters, each
// coordinate the letter's distance from 'R'. The first pair is the glyph's
// left and right edge; " R" lifts the pen. A glyph may run on over several
// lines until its count is reached.

#include <charconv>

#include "tools/fontc/font_source.h"
#include "tools/fontc/read_text.h"

namespace fontc {
namespace {

int count_field(const LineReader& in, const std::string& line) {
  size_t a = 5;
  while (a < 8 && line[a] == ' ') ++a;
  int v = 0;
  const auto [end, ec] = std::from_chars(line.data() + a, line.data() + 8, v);
  if (ec != std::errc() || end != line.data() + 8 || v < 1) in.fail("bad pair count");
  return v;
}

StrokedGlyphSource parse_pairs(const LineReader& in, const std::string& pairs) {
  StrokedGlyphSource g;
  g.left = pairs[0] - 'R';
  g.right = pairs[1] - 'R';
  SourceStroke stroke;
  for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      if (!stroke.points.empty()) g.strokes.push_back(std::move(stroke));
      stroke = SourceStroke{};
      continue;
    }
    if (pairs[i] < ' ' || pairs[i + 1] < ' ') in.fail("control character in the pairs");
    stroke.points.emplace_back(pairs[i] - 'R', pairs[i + 1] - 'R');
  }
  if (!stroke.points.empty()) g.strokes.push_back(std::move(stroke));
  return g;
}

}  // namespace

StrokedSource read_jhf(const std::string& path, int first_code) {
  LineReader in(path);
  StrokedSource font;
  std::string line;
  int code = first_code;
  while (in.next(line)) {
    if (line.empty()) continue;
    if (line.size() < 10) in.fail("glyph line too short");
    const size_t want = size_t(count_field(in, line)) * 2;
    std::string pairs = line.substr(8);
    while (pairs.size() < want) {
      std::string more;
      if (!in.next(more)) in.fail("glyph ends early");
      pairs += more;
    }
    if (pairs.size() != want) in.fail("pairs do not match the count");
    if (code > 255) in.fail("more than 256 glyphs");
    font.glyphs[code++] = parse_pairs(in, pairs);
  }
  if (font.glyphs.empty()) in.fail("no glyphs");
  return font;
}

}  // namespace fontc
