// SPDX-License-Identifier: MIT
#pragma once
// The frame every load and save runs: the file box with the operation's
// title and pattern, the name, then the open with its error box. A
// critical error (the drive did not answer) ends the operation quietly:
// its own box was the message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellomatic {

struct FileBoxTitle {
  int column;  // on row 4
  const char* text;
  const char* pattern;
  int max_names = 200;  // listed at most
};

// The path typed or picked, or nothing after Esc or a critical error. The
// file box is off the screen when this returns.
std::optional<std::string> ask_for_file(const FileBoxTitle& title);

// Opens the file for reading only (a locked file loads, and so do files of
// a read-only drive). Nothing after a critical error, or after the load
// error box when the open failed.
std::optional<uint16_t> open_for_load(const std::string& path);

}  // namespace vellomatic
