// SPDX-License-Identifier: MIT
#include "tools/convert/colour.h"

#include <cctype>
#include <charconv>
#include <string>

namespace convert {
namespace {

// Reads a colour from text and weighs a colour into one brightness. parse_colour lowers the text
// and looks it up in NAMES first, and only text that is no name is tried as six hex digits with or
// without a leading '#'.
struct NamedColour {
  std::string_view name;
  Rgb rgb;
};

// The two-colour screens and papers people had.
constexpr NamedColour NAMES[] = {
    {"black", BLACK},          {"white", WHITE},          {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}}, {"red", {255, 0, 0}},      {"green", {0, 255, 0}},
    {"blue", {0, 0, 255}},     {"amber", {255, 176, 0}},  {"cream", {255, 253, 208}},
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<Rgb> parse_colour(std::string_view text) {
  const std::string name = lower(text);
  for (const NamedColour& n : NAMES)
    if (n.name == name) return n.rgb;
  std::string_view hex = name;
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6) return std::nullopt;
  uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const char* first = hex.data() + 2 * i;
    const auto [end, ec] = std::from_chars(first, first + 2, parts[i], 16);
    // from_chars stops at the first character that is no hex digit without calling it an error:
    // "1g" gives 1 with `end` one short, so both tests are needed.
    if (ec != std::errc() || end != first + 2) return std::nullopt;
  }
  return Rgb{parts[0], parts[1], parts[2]};
}

// The weights add up to 32768, which is 1 << 15, so white gives exactly 255; the added 16384 is
// one half and rounds to the nearest. Pure red: 6968 * 255 + 16384 = 1793224, shifted to 54.
int luminance(Rgb c) { return (6968 * c.r + 23434 * c.g + 2366 * c.b + 16384) >> 15; }

}  // namespace convert
