// SPDX-License-Identifier: MIT
#pragma once
// The command line of vellomatic-convert (docs/convert.md):
//
//   vellomatic-convert [OPTIONS] IN OUT
//
// The kinds of IN and OUT come from their extensions (.pag, .scn, .icn,
// .png, in any case); options may stand before, between or after them,
// with their value as the next word or after '='.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/convert/colour.h"
#include "tools/convert/dither.h"
#include "tools/convert/kind.h"

namespace convert {

struct ConvertOptions {
  std::filesystem::path in, out;
  Kind in_kind = Kind::Png, out_kind = Kind::Png;
  bool aspect = false;
  Rgb ink = BLACK, paper = WHITE;
  std::optional<int> threshold;  // percent, 0..100
  Dither dither = Dither::None;
  bool fit = false, crop = false;
  std::optional<Point> at;
  std::optional<int> row;
  bool help = false, version = false;
};

// A UsageError names what is wrong, including options that do nothing for
// the conversion asked (a dither when no PNG is read, say).
ConvertOptions parse_options(const std::vector<std::string>& args);

std::optional<Kind> kind_of(const std::filesystem::path& file);
const char* kind_name(Kind kind);  // "page", "screen", "icon", "PNG picture"

extern const char* const USAGE;

}  // namespace convert
