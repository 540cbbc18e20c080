// SPDX-License-Identifier: MIT
#include "programs/files/safe_save.h"

#include "programs/files/critical_error.h"
#include "programs/files/dos_calls.h"
#include "programs/files/error_boxes.h"

namespace vellomatic {

namespace {

// A name in `directory` that no file has: made by create-unique, then
// given up again so that a rename may take it.
std::optional<std::string> free_name(const std::string& directory) {
  std::string made;
  const DosAnswer answer = dos_create_unique(directory, made);
  if (!answer.ok) return std::nullopt;
  dos_close(answer.value);
  dos_delete(made);
  return made;
}

}  // namespace

std::string directory_of(const std::string& path) {
  const size_t last = path.find_last_of("\\/:");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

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
  std::string fresh;
  const DosAnswer created = dos_create_unique(directory_of(path), fresh);
  if (critical()) {
    if (created.ok) {
      dos_close(created.value);
      dos_delete(fresh);
    }
    return std::nullopt;
  }
  if (!created.ok) {
    show_save_error(created.value);
    return std::nullopt;
  }
  return SafeSave(path, fresh, created.value, existing.ok);
}

bool SafeSave::write(pc::FarPtr from, uint16_t count) {
  const DosAnswer written = dos_write(handle_, from, count);
  if (written.ok) return true;
  abandon(written.value);
  return false;
}

void SafeSave::abandon(uint16_t dos_error) {
  dos_close(handle_);
  dos_delete(fresh_);
  show_save_error(dos_error);
}

void SafeSave::finish() {
  dos_close(handle_);
  std::optional<std::string> old_copy;
  if (replaces_) {
    old_copy = free_name(directory_of(target_));
    if (!old_copy || !dos_rename(target_, *old_copy).ok) {
      dos_delete(fresh_);
      show_save_error(DOS_ACCESS_DENIED);
      return;
    }
  }
  if (!dos_rename(fresh_, target_).ok) {
    if (old_copy) dos_rename(*old_copy, target_);
    dos_delete(fresh_);
    show_save_error(0);
    return;
  }
  if (old_copy) dos_delete(*old_copy);
}

}  // namespace vellomatic
