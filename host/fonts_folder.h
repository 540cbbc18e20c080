// SPDX-License-Identifier: MIT
#pragma once
// Where the shipped fonts are: an installed copy beside the executable
// (../share/vellomatic/fonts from its bin folder), or else the fonts/
// folder of the source tree this program was built from. The installed
// copy comes first, so an installed launcher never depends on the source
// tree still being there, or being the same version.

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

std::filesystem::path source_fonts_folder();
// The installed fonts' folder for a launcher at `executable`.
std::filesystem::path installed_fonts_folder(const std::filesystem::path& executable);
// The first of the two that exists as a folder.
std::optional<std::filesystem::path> default_fonts_folder(const std::filesystem::path& executable);

// The drive letter for the fonts: F unless taken, then the next free one.
// Nothing when every letter from F to Z is taken.
std::optional<char> fonts_drive_letter(std::string_view taken_letters);

}  // namespace host
