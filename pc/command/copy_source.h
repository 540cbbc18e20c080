// SPDX-License-Identifier: MIT
#pragma once
// A source of COPY being read: an open file, or the whole data of a device
// (read at once, before any target is made, so that Ctrl-C while typing
// into CON leaves every file as it was). A file is read a scratch buffer
// at a time; a text read ends at its first Ctrl-Z.

#include <optional>
#include <string>

#include "pc/command/copy_line.h"
#include "pc/command/copy_target.h"
#include "pc/command/dos_calls.h"
#include "pc/command/shell.h"

namespace pc::command {

constexpr uint8_t CTRL_Z = 0x1A;

struct CopySource {
  int handle = -1;
  bool device = false;
  std::string device_data;
  std::optional<FileStamp> stamp;  // a file's date and time
};

// "File not found - NAME", unless DOS has said why already.
void say_not_found(Shell& shell, const std::string& path);

// Opens a source (a device is read whole and closed); none after saying why.
std::optional<CopySource> open_copy_source(Shell& shell, const CopyName& name);
// Opens a file source again at its turn in a join; a device's data is kept.
bool reopen(Shell& shell, const CopyName& name, CopySource& source);
// Puts a source's data into the target and closes the source.
bool pour(Shell& shell, CopySource& source, CopyMode mode, CopyTarget& target);

// The data of an open handle, a scratch buffer at a time, to `take(at, n)`;
// a text read ends at the first Ctrl-Z. False when `take` failed.
template <class Take>
bool each_chunk(Shell& shell, int handle, CopyMode mode, Take take) {
  const FarPtr at = shell.scratch();
  Memory& m = shell.cpu().memory();
  for (int n; (n = shell.rt().read(handle, at, SCRATCH_BYTES)) > 0;) {
    uint16_t keep = 0;
    while (keep < n && !(mode == CopyMode::Text && m.read8(at.plus(keep)) == CTRL_Z)) ++keep;
    if (keep > 0 && !take(at, keep)) return false;
    if (keep < n) break;
  }
  return true;
}

}  // namespace pc::command
