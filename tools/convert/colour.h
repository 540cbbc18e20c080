// SPDX-License-Identifier: MIT
#pragma once
// The ink and paper colours of a picture: "#RRGGBB", "RRGGBB" or a name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace convert {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};

std::optional<Rgb> parse_colour(std::string_view text);

// The brightness of a colour, 0..255, with the weights libpng uses to turn
// a colour picture grey (0.2126 red, 0.7152 green, 0.0722 blue).
int luminance(Rgb c);

}  // namespace convert
