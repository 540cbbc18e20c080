// SPDX-License-Identifier: MIT
#include "printer/output_file.h"

#include <cerrno>
#include <cstring>

#include "printer/render.h"

namespace printer {

// Runs the caller's writer on a temporary path and renames the result over the target, and
// separately looks for leftover numbered sheet pictures.
void replace_file(const std::filesystem::path& file,
                  const std::function<void(const std::filesystem::path& part)>& write) {
  std::filesystem::path part = file;
  part += ".part";
  try {
    // Cleared so that an older, unrelated error is not reported as the cause.
    errno = 0;
    write(part);
    std::filesystem::rename(part, file);
  } catch (const std::exception&) {
    // Saved before the cleanup below, which may change errno.
    const int cause = errno;
    std::error_code ec;
    std::filesystem::remove(part, ec);
    std::string what = "cannot write " + file.string();
    if (cause) what += std::string(" (") + std::strerror(cause) + ")";
    throw OutputError(what);
  }
}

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
