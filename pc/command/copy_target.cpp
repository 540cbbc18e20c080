// SPDX-License-Identifier: MIT
#include "pc/command/copy_target.h"

#include "pc/command/arguments.h"
#include "pc/command/copy_source.h"
#include "pc/command/dos_calls.h"
#include "pc/command/shell.h"

namespace pc::command {

// Writes one target from create() through any number of puts to finish() or discard(). What
// create() learns about the handle steers the rest: only a file gets a Ctrl-Z, a cut and a stamp,
// and only a file is reported to the shell as being made. A failed put leaves the handle open, so
// the caller must then discard.
bool CopyTarget::create(const std::string& path, CopyMode mode) {
  path_ = path;
  mode_ = mode;
  handle_ = shell_.creat(path, runtime::OPEN_BINARY);
  if (handle_ < 0) {
    if (!shell_.failed_by_answer()) shell_.print("Access denied - " + upper(path) + "\n");
    return false;
  }
  device_ = command::is_device(shell_, handle_);
  made_here_ = !device_;
  if (made_here_) shell_.making(path);
  return true;
}

bool CopyTarget::put(FarPtr at, uint16_t count) {
  // A short count is a failure too, as DOS writes fewer bytes when the disk fills up.
  return shell_.rt().write(handle_, at, count) == count || write_failed();
}

bool CopyTarget::put(const std::string& bytes) {
  return shell_.rt().write(handle_, bytes) == int(bytes.size()) || write_failed();
}

bool CopyTarget::write_failed() {
  if (!shell_.failed_by_answer()) shell_.print("Insufficient disk space\n");
  return false;
}

bool CopyTarget::finish() {
  const bool text_file = mode_ == CopyMode::Text && !device_;
  // The order counts: a DOS write of zero bytes ends the file at the current position, so the
  // Ctrl-Z must already be there.
  const bool done = (!text_file || put(std::string(1, char(CTRL_Z)))) &&
                    (device_ || shell_.rt().write(handle_, shell_.scratch(), 0) == 0);
  // Dated after the last write and before the close, as the stamp is set through the open handle.
  if (done && stamp_ && !device_) set_file_stamp(shell_, handle_, *stamp_);
  shell_.close(handle_);
  handle_ = -1;
  if (made_here_) shell_.made(path_);
  return done;
}

// Deleting the name while its file is being made gives up that file; DOS
// leaves the name what it was before the copy.
void CopyTarget::discard() {
  // After finish() or a failed create() nothing is open, and the call does nothing.
  if (handle_ < 0) return;
  // Must come before the close, which would give the new file its name.
  if (made_here_) shell_.rt().unlink(path_);
  shell_.close(handle_);
  handle_ = -1;
  if (made_here_) shell_.made(path_);
}

}  // namespace pc::command
