// SPDX-License-Identifier: MIT
#include "pc/command/copy_target.h"

#include "pc/command/arguments.h"
#include "pc/command/copy_source.h"
#include "pc/command/dos_calls.h"
#include "pc/command/shell.h"

namespace pc::command {

bool CopyTarget::create(const std::string& path, CopyMode mode) {
  if (!opened(path, shell_.creat(path, runtime::OPEN_BINARY), mode)) return false;
  made_here_ = !device_;
  if (made_here_) shell_.making(path);
  return true;
}

bool CopyTarget::append_to(const std::string& path, CopyMode mode) {
  if (!opened(path, shell_.open(path, runtime::OPEN_RDWR | runtime::OPEN_BINARY), mode))
    return false;
  if (device_) return true;
  const int32_t end = end_of_data();
  return end >= 0 && shell_.rt().lseek(handle_, end, runtime::SEEK_FROM_START) >= 0;
}

bool CopyTarget::opened(const std::string& path, int handle, CopyMode mode) {
  path_ = path;
  handle_ = handle;
  mode_ = mode;
  if (handle_ < 0) {
    if (!shell_.failed_by_answer()) shell_.print("Access denied - " + upper(path) + "\n");
    return false;
  }
  device_ = is_device(shell_, handle_);
  return true;
}

// Where the data of a file opened to append to ends: at its first Ctrl-Z
// in text mode, else at its end.
int32_t CopyTarget::end_of_data() {
  if (mode_ != CopyMode::Text) return shell_.rt().lseek(handle_, 0, runtime::SEEK_FROM_END);
  int32_t end = 0;
  each_chunk(shell_, handle_, mode_, [&](FarPtr, uint16_t n) {
    end += n;
    return true;
  });
  return end;
}

bool CopyTarget::put(FarPtr at, uint16_t count) {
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
  const bool done = (!text_file || put(std::string(1, char(CTRL_Z)))) &&
                    (device_ || shell_.rt().write(handle_, shell_.scratch(), 0) == 0);
  if (done && stamp_ && !device_) set_file_stamp(shell_, handle_, *stamp_);
  shell_.close(handle_);
  handle_ = -1;
  if (made_here_) shell_.made(path_);
  return done;
}

void CopyTarget::discard() {
  if (handle_ < 0) return;
  shell_.close(handle_);
  handle_ = -1;
  if (!made_here_) return;
  shell_.rt().unlink(path_);
  shell_.made(path_);
}

}  // namespace pc::command
