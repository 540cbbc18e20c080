// SPDX-License-Identifier: MIT
#pragma once
// Open files: the system file table (shared by every program) and each
// program's handle table in its PSP (0018h, 20 bytes), whose bytes are
// indexes into the system table (FFh = free). Handles are inherited by
// exec, and an entry is closed when its last handle is: the table hands it
// back, so that DOS can finish a file being made (staged_file.h).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos/dos_names.h"
#include "pc/dos/host_fd.h"
#include "pc/dos/read_ahead.h"
#include "pc/dos/staged_file.h"
#include "pc/memory.h"

namespace pc::dos {

inline constexpr uint8_t HANDLE_FREE = 0xFF;
inline constexpr size_t SYSTEM_FILES = 40;
inline constexpr uint8_t ACCESS_READ = 0, ACCESS_WRITE = 1, ACCESS_READ_WRITE = 2;
inline constexpr uint8_t OPEN_NO_INHERIT = 0x80;

struct OpenFile {
  Device device = Device::None;  // None: a disk file
  HostFd fd;
  uint8_t access = ACCESS_READ;
  bool inherit = true;
  int drive = 2;
  uint32_t position = 0;
  int handles = 0;               // PSP handles that refer to this entry
  std::optional<StagedFile> staged;  // a file being made: its name comes at the close
  ReadAhead ahead;               // opened for reading only: the bytes read ahead
};

class FileTable {
 public:
  // An index of the system table for a new entry, or nothing when full.
  std::optional<uint8_t> add(OpenFile file);
  OpenFile* get(uint8_t index);
  // Drops one handle; the entry closes with its last one, and is handed
  // back then.
  std::unique_ptr<OpenFile> release(uint8_t index);
  // The open file that is making the file `dos_name` in the directory at
  // `place`, if one is.
  OpenFile* making(const HostPlace& place, const std::string& dos_name);
  // Whether an entry has the host file at `file` open, or is making a file
  // that takes the host name `host_name` in the directory at `dir`.
  bool uses(const std::optional<HostPlace>& dir, const std::string& host_name,
            const std::optional<HostPlace>& file) const;

  // The PSP's handle table.
  static uint32_t slot_address(uint16_t psp, uint16_t handle);
  OpenFile* by_handle(const Memory& memory, uint16_t psp, uint16_t handle);
  // A free handle of the PSP, or nothing (too many open files).
  static std::optional<uint16_t> free_handle(const Memory& memory, uint16_t psp);
  // Closes every handle of the PSP; the entries that closed with them.
  std::vector<std::unique_ptr<OpenFile>> close_all(Memory& memory, uint16_t psp);
  // Copies a parent's inheritable handles into a new PSP.
  void inherit(Memory& memory, uint16_t parent, uint16_t child);

 private:
  std::array<std::unique_ptr<OpenFile>, SYSTEM_FILES> entries_;
};

}  // namespace pc::dos
