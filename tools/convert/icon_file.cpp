// SPDX-License-Identifier: MIT
#include "tools/convert/icon_file.h"

#include <cstring>
#include <sstream>

#include "tools/convert/errors.h"
#include "tools/convert/screen_file.h"

namespace convert {
namespace {

// Converts icons between their file bytes and an IconFile, and their rectangles to and from text.
// Reading checks the header, then the rectangle, then the number of rows, each step relying on the
// one before. Writing asks loads_whole, which is stricter than reading: an icon can be read and
// still be refused when written. Words are put together byte by byte, low byte first, so the
// machine's own byte order does not matter; the caller makes sure that both bytes are there.
int16_t word_at(std::span<const uint8_t> file, std::size_t at) {
  return int16_t(uint16_t(file[at] | file[at + 1] << 8));
}

void put_word(std::vector<uint8_t>& file, uint16_t word) {
  file.push_back(uint8_t(word & 0xFF));
  file.push_back(uint8_t(word >> 8));
}

std::string rect_words(const IconRect& r) {
  return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" +
         std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")";
}

}  // namespace

IconRect icon_rect_at(int x, int y, int width, int height) {
  // The width is rounded up to whole bytes: 13 dots at x 8 take (13 + 7) / 8 = 2 bytes, so right
  // is 24. The edges must fit in 16 bits.
  const auto left = int16_t(x), right = int16_t(x + (width + 7) / 8 * 8);
  const auto top = int16_t(y), bottom = int16_t(y + height);
  return IconRect{{left, right, left, right, top, top, bottom, bottom}};
}

bool loads_whole(const IconRect& r) {
  const auto& w = r.words;
  const bool shadows_are_edges = w[2] == w[0] && w[3] == w[1] && w[5] == w[4] && w[7] == w[6];
  return shadows_are_edges && r.left() >= 0 && r.top() >= 0 && r.right() <= ICON_RIGHT_KEPT &&
         r.bottom() <= ICON_BOTTOM_MAX && r.row_bytes() > 0 && r.rows() > 0;
}

std::string icon_rect_text(const IconRect& rect) {
  std::string text;
  for (int16_t w : rect.words) text += (text.empty() ? "" : " ") + std::to_string(w);
  return text;
}

std::optional<IconRect> parse_icon_rect(const std::string& text) {
  std::istringstream in(text);
  IconRect rect;
  for (int16_t& w : rect.words) {
    int value = 0;
    if (!(in >> value) || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    w = int16_t(value);
  }
  std::string rest;
  // The text must end after eight numbers; blanks at the end pass, a ninth word does not.
  if (in >> rest) return std::nullopt;
  return rect;
}

IconFile read_icon_file(std::span<const uint8_t> file) {
  // The size is tested first so that word_at never reads past a short file. The magic word follows
  // eight words of two bytes, hence offset 16.
  if (file.size() < ICON_HEADER_BYTES || uint16_t(word_at(file, 16)) != ICON_FILE_MAGIC)
    throw FileError("not an icon file (no 4321 after the rectangle)");
  IconFile icon;
  for (std::size_t i = 0; i < icon.rect.words.size(); ++i) icon.rect.words[i] = word_at(file, 2 * i);
  const IconRect& r = icon.rect;
  // After this no edge is negative or the wrong way round, so the sizes below can be made unsigned
  // without wrapping.
  if (r.left() < 0 || r.top() < 0 || r.right() > SCREEN_WIDTH || r.bottom() > SCREEN_HEIGHT ||
      r.right() < r.left() || r.bottom() < r.top())
    throw FileError("the icon's rectangle " + rect_words(r) + " is not on the screen");
  // A rectangle less than 8 dots wide has no whole byte in a row, and must stop here because the
  // next step divides by row_bytes.
  if (r.row_bytes() == 0 || r.rows() == 0)
    throw FileError("the icon is empty: its rectangle " + rect_words(r) + " holds no dot");
  const std::size_t row_bytes = std::size_t(r.row_bytes());
  // Only whole rows count: at 40 bytes a row, a file of 3000 bytes holds (3000 - 18) / 40 = 74
  // rows, too few for a rectangle of 100.
  const std::size_t there = (file.size() - ICON_HEADER_BYTES) / row_bytes;
  if (there < std::size_t(r.rows()))
    throw FileError("the icon file is cut short: it holds " + std::to_string(there) + " of its " +
                    std::to_string(r.rows()) + " rows");
  // The width comes from the bytes, not the edges: a rectangle 20 dots wide has 2 bytes a row and
  // gives 16 dots.
  icon.rows = Bitmap(r.row_bytes() * 8, r.rows());
  std::memcpy(icon.rows.bytes.data(), file.data() + ICON_HEADER_BYTES, icon.rows.bytes.size());
  return icon;
}

std::vector<uint8_t> write_icon_file(const IconFile& icon) {
  if (!loads_whole(icon.rect))
    throw FileError("the icon's rectangle " + icon_rect_text(icon.rect) +
                    " is not one the program loads whole (x 0..639, y 0..187, each shadow its edge)");
  std::vector<uint8_t> file;
  for (int16_t w : icon.rect.words) put_word(file, uint16_t(w));
  put_word(file, ICON_FILE_MAGIC);
  // The rows go out as they are, so the bitmap must already have the size that the rectangle
  // gives.
  file.insert(file.end(), icon.rows.bytes.begin(), icon.rows.bytes.end());
  return file;
}

}  // namespace convert
