// SPDX-License-Identifier: MIT
#include "pc/dos/dos_names.h"

#include <algorithm>
#include <cctype>

namespace pc::dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Bytes from 7Fh up are refused before isalnum, so the host's locale cannot let them in. The dot
// is missing from the set, which is what makes a second dot invalid in dos_name.
bool is_name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x7F || u <= 0x20) return false;
  if (std::isalnum(u)) return true;
  static constexpr std::string_view extra = "$%'-_@~`!(){}^#&";
  return extra.find(c) != std::string_view::npos;
}

// An empty part passes, as an extension may be empty; dos_name itself insists on a base.
bool valid_part(std::string_view part, size_t limit, bool wildcards) {
  if (part.size() > limit) return false;
  return std::all_of(part.begin(), part.end(), [&](char c) {
    return is_name_char(c) || (wildcards && (c == '?' || c == '*'));
  });
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void fill_part(std::string_view part, char* out, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    if (i < part.size() && part[i] == '*') {
      std::fill(out + i, out + width, '?');
      return;
    }
    out[i] = i < part.size() ? part[i] : ' ';
  }
}

}  // namespace

// Splits the text without checking the names in it: "c:\A\B" gives drive 2, absolute, and the
// parts "A" and "B". A later colon makes the path invalid.
std::optional<DosPath> parse_path(std::string_view text) {
  if (text.empty()) return std::nullopt;
  DosPath path;
  if (text.size() >= 2 && text[1] == ':') {
    const auto letter = static_cast<unsigned char>(text[0]);
    if (!std::isalpha(letter)) return std::nullopt;
    path.drive = std::toupper(letter) - 'A';
    text.remove_prefix(2);
  }
  if (!text.empty() && is_separator(text.front())) {
    path.absolute = true;
    text.remove_prefix(1);
  }
  if (text.find(':') != std::string_view::npos) return std::nullopt;
  // Empty parts are kept, so there is at least one: "C:\" gives a single empty part, and "A\"
  // gives "A" and an empty one.
  size_t start = 0;
  for (;;) {
    const auto end = std::find_if(text.begin() + long(start), text.end(), is_separator);
    path.parts.emplace_back(text.substr(start, size_t(end - text.begin()) - start));
    if (end == text.end()) break;
    start = size_t(end - text.begin()) + 1;
  }
  return path;
}

std::optional<std::string> dos_name(std::string_view component, bool wildcards) {
  // The split is at the first dot, so "A.B.C" has the extension "B.C" and fails on its dot, while
  // "." and ".." fail on their empty base.
  const size_t dot = component.find('.');
  const std::string_view base = component.substr(0, dot);
  const std::string_view ext =
      dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
  if (base.empty() || !valid_part(base, 8, wildcards) || !valid_part(ext, 3, wildcards))
    return std::nullopt;
  if (dot != std::string_view::npos && ext.empty()) return upper(base);
  return dot == std::string_view::npos ? upper(base) : upper(base) + "." + upper(ext);
}

// The form is the name upper-cased, without the dot of an empty extension.
bool may_fold_to(std::string_view host, std::string_view name) {
  // One character more allows for a dropped final dot, as in "readme." for "README". Only length
  // and first letter are compared, so true means no more than possible: "readme" also passes for
  // "REPORT".
  if (host.size() != name.size() && host.size() != name.size() + 1) return false;
  return !host.empty() && std::toupper(static_cast<unsigned char>(host.front())) == name.front();
}

// Gives 8 base and 3 extension characters without the dot: "AB.C" becomes "AB", six blanks, "C",
// two blanks. Case is left alone, so names to be compared must already be upper-cased.
FcbName fcb_name(std::string_view name) {
  FcbName out;
  const size_t dot = name.find('.');
  fill_part(name.substr(0, std::min(dot, name.size())), out.data(), 8);
  fill_part(dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1),
            out.data() + 8, 3);
  return out;
}

// A '?' also matches padding blanks, which is how "*.*" finds a name without an extension.
bool fcb_matches(const FcbName& pattern, const FcbName& name) {
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

Device device_name(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    Device device;
  } devices[] = {{"CON", Device::Console}, {"NUL", Device::Null},  {"PRN", Device::Printer},
                 {"LPT1", Device::Printer}, {"AUX", Device::Null}, {"COM1", Device::Null}};
  // The extension is ignored, so "NUL.TXT" is still the null device. The comparison is
  // case-sensitive and expects an upper-cased name.
  const std::string_view base = name.substr(0, name.find('.'));
  for (const auto& d : devices)
    if (d.name == base) return d.device;
  return Device::None;
}

}  // namespace pc::dos
