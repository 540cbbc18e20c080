// SPDX-License-Identifier: MIT
#include "host/transfer/short_name.h"

#include <cctype>

#include "pc/dos/dos_names.h"

namespace transfer {
namespace {

// Turns a host file name into a free DOS name in two steps. name_basis splits the name at its last
// dot, maps both parts to DOS's characters and gathers in one flag whether more than the case was
// changed. short_name tries the plain name only if that flag is clear, then goes through the
// numbered series. The caller's `taken` alone decides what is free; nothing is created or reserved
// here.
constexpr std::size_t STEM_MAX = 8;
constexpr std::size_t EXTENSION_MAX = 3;
constexpr int SERIES_MAX = 999999;  // ~999999 leaves one letter of the stem
constexpr std::string_view DOS_MARKS = "$%'-_@~`!(){}^#&";

bool is_dos_character(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x80 && (std::isalnum(u) || DOS_MARKS.find(c) != std::string_view::npos);
}

// The part in DOS's characters: blanks and dots dropped, letters upper-cased,
// every other character (each letter of a UTF-8 sequence counted once)
// made _.
std::string dos_characters(std::string_view part, bool& changed) {
  std::string out;
  for (const char c : part) {
    const auto u = static_cast<unsigned char>(c);
    if ((u & 0xC0) == 0x80) continue;  // the rest of a letter beyond ASCII
    if (c == ' ' || c == '.') {
      changed = true;
    } else if (is_dos_character(c)) {
      out += char(std::toupper(u));
    } else {
      out += '_';
      changed = true;
    }
  }
  return out;
}

std::string joined(std::string_view stem, std::string_view extension) {
  std::string name(stem);
  if (!extension.empty()) name.append(".").append(extension);
  return name;
}

}  // namespace

NameBasis name_basis(std::string_view host_name) {
  NameBasis basis;
  const std::size_t first = host_name.find_first_not_of('.');
  if (first != 0) basis.changed = true;  // a leading dot, or nothing at all
  const std::string_view name = first == std::string_view::npos ? "" : host_name.substr(first);
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  basis.stem = dos_characters(stem, basis.changed);
  basis.extension = dos_characters(extension, basis.changed);
  // The dot of "notes." was split off before dos_characters could see it, so its loss is flagged
  // here.
  if (dot != std::string_view::npos && basis.extension.empty()) basis.changed = true;
  if (basis.stem.empty()) {
    basis.stem = "FILE";
    basis.changed = true;
  }
  if (basis.extension.size() > EXTENSION_MAX) {
    basis.extension.resize(EXTENSION_MAX);
    basis.changed = true;
  }
  // The stem keeps its full length, as only short_name knows how much room the number needs.
  if (basis.stem.size() > STEM_MAX) basis.changed = true;
  if (pc::dos::device_name(basis.stem) != pc::dos::Device::None) basis.changed = true;
  return basis;
}

std::optional<std::string> short_name(std::string_view host_name,
                                      const std::function<bool(const std::string&)>& taken) {
  const NameBasis basis = name_basis(host_name);
  if (!basis.changed) {
    const std::string name = joined(basis.stem, basis.extension);
    if (!taken(name)) return name;
  }
  for (int n = 1; n <= SERIES_MAX; ++n) {
    const std::string tail = "~" + std::to_string(n);
    // HOLIDAYPHOTO with ~1 keeps 8 - 2 = 6 letters, with ~10 five. The tail has at most 7
    // characters, so the subtraction never goes below 1; a stem shorter than the cut stays whole.
    const std::string name = joined(basis.stem.substr(0, STEM_MAX - tail.size()) + tail, basis.extension);
    if (!taken(name)) return name;
  }
  return std::nullopt;
}

}  // namespace transfer
