// SPDX-License-Identifier: MIT
#include "host/fonts_folder.h"

#include <string_view>

namespace host {

std::filesystem::path source_fonts_folder() {
  return std::filesystem::path(VELLO_SOURCE_DIR) / "fonts";
}

// VELLO_INSTALLED_FONTS is the install's fonts folder relative to its bin
// folder, as the build configured them.
std::filesystem::path installed_fonts_folder(const std::filesystem::path& executable) {
  return (executable.parent_path() / VELLO_INSTALLED_FONTS).lexically_normal();
}

std::optional<std::filesystem::path> default_fonts_folder(const std::filesystem::path& executable) {
  std::error_code ec;
  const std::filesystem::path candidates[] = {installed_fonts_folder(executable), source_fonts_folder()};
  // With ec passed in, a missing or unreadable path counts as no folder instead of throwing.
  for (const auto& folder : candidates)
    if (std::filesystem::is_directory(folder, ec)) return folder.lexically_normal();
  return std::nullopt;
}

std::optional<char> fonts_drive_letter(std::string_view taken_letters) {
  // The match is exact, so taken letters must be upper case: "CF" gives G.
  for (char letter = 'F'; letter <= 'Z'; ++letter)
    if (taken_letters.find(letter) == std::string_view::npos) return letter;
  return std::nullopt;
}

}  // namespace host
