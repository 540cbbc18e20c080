// SPDX-License-Identifier: MIT
#include "pc/command/path_names.h"

#include <algorithm>

namespace pc::command {

namespace {

bool ends_a_folder(char c) { return c == '\\' || c == '/' || c == ':'; }

constexpr size_t BASE_CHARS = 8, EXTENSION_CHARS = 3;

struct NameParts {
  std::string base, extension;
};
// Splits at the first dot, so "A.B.C" gives "A" and "B.C"; without a dot the extension is empty.
NameParts split_at_dot(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// One part of a name made by a pattern's part, `width` characters at most;
// a ? past the old part's end gives nothing.
std::string renamed_part(const std::string& old, const std::string& pattern, size_t width) {
  std::string out;
  for (size_t i = 0; i < width && i < pattern.size(); ++i) {
    // A * ends the pattern's part, and anything after it is ignored: "NOTES" by "A*" is "A" plus
    // "OTES". The min keeps substr from throwing when the old part is shorter than i, and width -
    // i holds the result to the width.
    if (pattern[i] == '*') return out + old.substr(std::min(i, old.size()), width - i);
    if (pattern[i] != '?')
      out += pattern[i];
    else if (i < old.size())
      out += old[i];
  }
  return out;
}

}  // namespace

std::string folder_part(const std::string& path) {
  // The separator stays with the folder, so folder and name put together give the path again:
  // "A:X" is "A:" and "X".
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? std::string{} : path.substr(0, cut + 1);
}

std::string name_part(const std::string& path) { return path.substr(folder_part(path).size()); }

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || ends_a_folder(folder.back())) return folder + name;
  return folder + "\\" + name;
}

bool names_folder_by_form(const std::string& path) {
  if (path.empty()) return false;
  if (ends_a_folder(path.back())) return true;
  const std::string last = name_part(path);
  return last == "." || last == "..";
}

std::string renamed(const std::string& name, const std::string& pattern) {
  const NameParts old = split_at_dot(name), by = split_at_dot(pattern);
  const std::string base = renamed_part(old.base, by.base, BASE_CHARS);
  const std::string extension = renamed_part(old.extension, by.extension, EXTENSION_CHARS);
  // An empty extension drops the dot too: "NOTES.TXT" by "*" is "NOTES".
  return extension.empty() ? base : base + "." + extension;
}

}  // namespace pc::command
