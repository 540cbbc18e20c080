// SPDX-License-Identifier: MIT
#pragma once
// Saving without risk to the file being replaced: the bytes go into a new
// file of a unique name in the same directory, which takes the old file's
// place only once every byte is written. On any failure the new file is
// removed and the old one stays whole. A locked (read-only) file or a
// directory of that name is refused before anything is touched.

#include <cstdint>
#include <optional>
#include <string>

#include "pc/memory.h"

namespace vellomatic {

class SafeSave {
 public:
  // Frame steps of a save's open: nothing after a critical error, or after
  // the save error box.
  static std::optional<SafeSave> begin(const std::string& path);

  // False after a failed write: the new file is gone and the save error
  // box has been shown.
  bool write(pc::FarPtr from, uint16_t count);
  // Puts the new file in the old one's place.
  void finish();

 private:
  SafeSave(std::string target, std::string fresh, uint16_t handle, bool replaces)
      : target_(std::move(target)), fresh_(std::move(fresh)), handle_(handle), replaces_(replaces) {}
  void abandon(uint16_t dos_error);

  std::string target_;
  std::string fresh_;
  uint16_t handle_;
  bool replaces_;
};

// The directory part of a path, as DOS's create-unique takes it: up to and
// with its last '\' or ':', or empty for the current directory.
std::string directory_of(const std::string& path);

}  // namespace vellomatic
