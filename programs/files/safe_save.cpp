// SPDX-License-Identifier: MIT
#include "programs/files/safe_save.h"

#include "programs/files/critical_error.h"
#include "programs/files/dos_calls.h"
#include "programs/files/error_boxes.h"

namespace vellomatic {

namespace {

// "Invalid drive, path or filename.": a name that leads to a device.
constexpr uint16_t NOT_A_FILE = 0;

}  // namespace

std::optional<SafeSave> SafeSave::begin(const std::string& path) {
  const DosAnswer existing = dos_get_attributes(path);
  if (critical()) return std::nullopt;
  if (existing.ok && (existing.value & (ATTR_READ_ONLY | ATTR_DIRECTORY))) {
    show_save_error(DOS_ACCESS_DENIED);
    return std::nullopt;
  }
  if (!existing.ok && existing.value != DOS_FILE_NOT_FOUND) {
    show_save_error(existing.value);
    return std::nullopt;
  }
  const DosAnswer created = dos_create(path);
  SafeSave file(path, created.value);
  if (created.ok && (critical() || dos_is_device(created.value))) {
    file.abandon();
    if (!critical()) show_save_error(NOT_A_FILE);
    return std::nullopt;
  }
  if (critical()) return std::nullopt;
  if (!created.ok) {
    show_save_error(created.value);
    return std::nullopt;
  }
  return file;
}

// Deleting the name while its file is being made gives up that file; the
// name keeps what it held before the save.
void SafeSave::abandon() {
  dos_delete(path_);
  dos_close(handle_);
}

// A write that did not go in full spoils the file being made: the close
// drops it, and asks nothing of a drive that stopped answering.
bool SafeSave::write(pc::FarPtr from, uint16_t count) {
  const DosAnswer written = dos_write(handle_, from, count);
  if (written.ok) return true;
  dos_close(handle_);
  show_save_error(written.value);
  return false;
}

void SafeSave::finish() {
  const DosAnswer closed = dos_close(handle_);
  if (!closed.ok && !critical()) show_save_error(closed.value);
}

}  // namespace vellomatic
