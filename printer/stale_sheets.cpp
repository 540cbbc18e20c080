// SPDX-License-Identifier: MIT
#include "printer/stale_sheets.h"

#include "printer/render.h"

namespace printer {

// Counts upwards from `written` until a number has no file, or the lookup fails. After two sheets,
// with files 3, 4 and 6 present, the note names 3 to 4.
std::string stale_sheets_note(const std::filesystem::path& file, size_t written) {
  std::error_code ec;
  size_t last = written;
  while (std::filesystem::exists(sheet_png_file(file, last + 1), ec)) ++last;
  if (last == written) return {};
  const std::string first = sheet_png_file(file, written + 1).string();
  if (last == written + 1) return first + " is from an earlier run, not this one";
  return first + " to " + sheet_png_file(file, last).string() + " are from an earlier run, not this one";
}

}  // namespace printer
