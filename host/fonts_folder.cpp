#include "host/fonts_folder.h"

#include <string_view>

namespace host {

std::filesystem::path source_fonts_folder() {
  return std::filesystem::path(VELLO_SOURCE_DIR) / "fonts";
}

std::optional<std::filesystem::path> default_fonts_folder(const std::filesystem::path& executable) {
  std::error_code ec;
  std::filesystem::path candidates[] = {
      source_fonts_folder(),
      executable.parent_path() / ".." / "share" / "vellomatic" / "fonts",
  };
  for (const auto& folder : candidates)
    if (std::filesystem::is_directory(folder, ec)) return folder.lexically_normal();
  return std::nullopt;
}

std::optional<char> fonts_drive_letter(std::string_view taken_letters) {
  for (char letter = 'F'; letter <= 'Z'; ++letter)
    if (taken_letters.find(letter) == std::string_view::npos) return letter;
  return std::nullopt;
}

}  // namespace host
