// SPDX-License-Identifier: MIT
#pragma once
// The file or device COPY writes, made anew. DOS makes a created file
// aside and gives it its name when it is closed, so a copy that fails (or
// is cancelled) gives its file up and the target keeps what it held; so
// does a join onto its first source, which is copied into the new file
// first. Text targets end with a Ctrl-Z; a file is cut where the copy
// ended. A target left open (the command was cancelled) is given up by
// the shell when the command ends.

#include <optional>
#include <string>

#include "pc/command/copy_line.h"
#include "pc/command/dos_calls.h"
#include "pc/memory.h"

namespace pc::command {

class Shell;

class CopyTarget {
 public:
  explicit CopyTarget(Shell& shell) : shell_(shell) {}
  CopyTarget(const CopyTarget&) = delete;
  CopyTarget& operator=(const CopyTarget&) = delete;

  // False after saying why.
  bool create(const std::string& path, CopyMode mode);
  bool put(FarPtr at, uint16_t count);
  bool put(const std::string& bytes);
  // The date and time the file gets when it is finished (a copy keeps its
  // source's; a join is dated when it is made).
  void stamp_with(std::optional<FileStamp> stamp) { stamp_ = stamp; }
  // Adds the Ctrl-Z of a text file, cuts the file there, dates it and
  // closes it.
  bool finish();
  // Gives it up: the target keeps what it held before the copy.
  void discard();
  bool is_device() const { return device_; }

 private:
  bool write_failed();

  Shell& shell_;
  std::string path_;
  int handle_ = -1;
  CopyMode mode_ = CopyMode::Binary;
  bool device_ = false;
  bool made_here_ = false;
  std::optional<FileStamp> stamp_;
};

}  // namespace pc::command
