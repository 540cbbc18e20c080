// SPDX-License-Identifier: MIT
#include "pc/command/copy_source.h"

#include "pc/command/arguments.h"

namespace pc::command {

namespace {

// Opens the sources of a copy and sends their data to a target. A device is read whole into memory
// and closed at once, while a file comes back open with its stamp for pour() to read and close. A
// join closes each file after that first opening, so it must call reopen() before pour().
constexpr unsigned READ_BINARY = runtime::OPEN_RDONLY | runtime::OPEN_BINARY;

}  // namespace

void say_not_found(Shell& shell, const std::string& path) {
  if (!shell.failed_by_answer()) shell.print("File not found - " + upper(path) + "\n");
}

std::optional<CopySource> open_copy_source(Shell& shell, const CopyName& name) {
  CopySource source;
  source.handle = shell.open(name.path, READ_BINARY);
  if (source.handle < 0) {
    say_not_found(shell, name.path);
    return std::nullopt;
  }
  source.device = is_device(shell, source.handle);
  if (!source.device) {
    source.stamp = file_stamp(shell, source.handle);
    return source;
  }
  Memory& m = shell.cpu().memory();
  each_chunk(shell, source.handle, mode_or(name.mode, CopyMode::Text), [&](FarPtr at, uint16_t n) {
    // The bytes are copied out because the next read overwrites the same scratch buffer.
    for (uint16_t i = 0; i < n; ++i) source.device_data += char(m.read8(at.plus(i)));
    return true;
  });
  shell.close(source.handle);
  source.handle = -1;
  return source;
}

bool reopen(Shell& shell, const CopyName& name, CopySource& source) {
  if (source.device) return true;
  source.handle = shell.open(name.path, READ_BINARY);
  if (source.handle >= 0) return true;
  say_not_found(shell, name.path);
  return false;
}

bool pour(Shell& shell, CopySource& source, CopyMode mode, CopyTarget& target) {
  // The mode plays no part here, since any cut at Ctrl-Z was made when the device was read.
  if (source.device) return target.put(source.device_data);
  const bool done = each_chunk(shell, source.handle, mode,
                               [&](FarPtr at, uint16_t n) { return target.put(at, n); });
  // Closed even when a put failed, which leaves the caller only the target to give up.
  shell.close(source.handle);
  return done;
}

}  // namespace pc::command
