// SPDX-License-Identifier: MIT
#pragma once
// The DOS functions the prompt calls that the run-time has no call for.

#include <cstdint>
#include <optional>
#include <string>

namespace pc::command {

class Shell;

// 39h make directory, 3Ah remove directory: a path in DS:DX. True when done.
constexpr uint8_t DOS_MAKE_DIRECTORY = 0x39, DOS_REMOVE_DIRECTORY = 0x3A;
bool path_call(Shell& shell, uint8_t function, const std::string& path);
// 56h: renames (or moves within its drive) a file. True when done.
bool rename_file(Shell& shell, const std::string& from, const std::string& to);
// 36h: the free bytes of the current drive.
uint64_t free_bytes(Shell& shell);
// 57h: the date and time words of an open file (as in a directory entry).
struct FileStamp {
  uint16_t time = 0;
  uint16_t date = 0;
};
std::optional<FileStamp> file_stamp(Shell& shell, int handle);
bool set_file_stamp(Shell& shell, int handle, FileStamp stamp);
// 60h: the full name DOS gives a path ("C:\WORK\NOTES.TXT"), however it
// was typed; none when the path leads nowhere.
std::optional<std::string> true_name(Shell& shell, const std::string& path);
// 44h, 00h: whether an open handle is a character device (CON, NUL, PRN).
bool is_device(Shell& shell, int handle);

}  // namespace pc::command
