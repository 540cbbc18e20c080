// SPDX-License-Identifier: MIT
#pragma once
// Saving without risk to the file being replaced. The save creates its
// file (DOS function 3Ch); this DOS writes a created file aside and gives
// it its name in one step when it is closed, so that the name holds the
// whole old file until the whole new one takes its place. A save that
// fails gives its file up, and the old one stays as it was. A locked
// (read-only) file, a directory or a device of that name is refused
// before anything is written.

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

  // False after a failed write: the file is given up and the save error
  // box has been shown.
  bool write(pc::FarPtr from, uint16_t count);
  // Closes the file, which then takes its name; the save error box when it
  // cannot.
  void finish();

 private:
  SafeSave(std::string path, uint16_t handle) : path_(std::move(path)), handle_(handle) {}
  void abandon();

  std::string path_;
  uint16_t handle_;
};

}  // namespace vellomatic
