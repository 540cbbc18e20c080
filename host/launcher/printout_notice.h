// SPDX-License-Identifier: MIT
#pragma once
// What the window says when a sheet of the --printer file reached the disk.

#include <string>

#include "host/printer/printer_file.h"

namespace host {

inline std::string sheet_written_notice(const SheetWritten& written) {
  return "sheet " + std::to_string(written.sheet) + " of " + written.file.filename().string() + " written";
}

}  // namespace host
