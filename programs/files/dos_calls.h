// SPDX-License-Identifier: MIT
#pragma once
// The DOS calls of the file commands, each one int 21h function. Names are
// handed to DOS from the program's dos_names buffer; data moves between a
// file and PC memory directly.
//
// A call answers `ok` and AX, or the DOS error code in `value` when DOS set
// the carry. Whether the critical-error box appeared during the call is
// critical_error_flag's to tell.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/memory.h"

namespace vellomatic {

struct DosAnswer {
  bool ok = false;
  uint16_t value = 0;  // AX after the call: the result, or the error code
};

// DOS error codes the file commands tell apart.
inline constexpr uint16_t DOS_FILE_NOT_FOUND = 2;
inline constexpr uint16_t DOS_PATH_NOT_FOUND = 3;
inline constexpr uint16_t DOS_ACCESS_DENIED = 5;
// What a write that found the disk full answers instead of DOS's short count.
inline constexpr uint16_t DOS_DISK_FULL = 0xFFFF;

// Attribute bits.
inline constexpr uint8_t ATTR_READ_ONLY = 0x01;
inline constexpr uint8_t ATTR_DIRECTORY = 0x10;
inline constexpr uint8_t ATTR_ARCHIVE = 0x20;

DosAnswer dos_open_for_reading(std::string_view path);      // 3Dh, AL 0
DosAnswer dos_create(std::string_view path);                // 3Ch, normal attribute
DosAnswer dos_create_new(std::string_view path);            // 5Bh, normal attribute
// 5Ah in `directory` (empty, a drive "B:" or a path ending in '\'); the
// name DOS made, with the directory, goes into `made`.
DosAnswer dos_create_unique(std::string_view directory, std::string& made);
DosAnswer dos_read(uint16_t handle, pc::FarPtr to, uint16_t count);     // 3Fh
// 40h; a short count comes back as a failure with DOS_DISK_FULL.
DosAnswer dos_write(uint16_t handle, pc::FarPtr from, uint16_t count);
// 3Eh; a file being made takes its name here, and the close fails when
// it cannot.
DosAnswer dos_close(uint16_t handle);
// 44h, AL 0: whether the handle is a device rather than a file.
bool dos_is_device(uint16_t handle);
DosAnswer dos_delete(std::string_view path);                            // 41h
DosAnswer dos_rename(std::string_view from, std::string_view to);       // 56h
DosAnswer dos_get_attributes(std::string_view path);                    // 43h, AL 0: CX
DosAnswer dos_set_attributes(std::string_view path, uint16_t attributes);  // 43h, AL 1
DosAnswer dos_change_directory(std::string_view path);                  // 3Bh
int dos_current_drive();                                                // 19h, 0 = A
void dos_select_drive(int drive);                                       // 0Eh
// "C:\PATH" of the current drive and directory when it fits in `limit`
// bytes with its NUL (the run-time's getcwd), else nothing.
std::optional<std::string> dos_current_directory(size_t limit);

}  // namespace vellomatic
