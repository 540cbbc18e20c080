// SPDX-License-Identifier: MIT
#pragma once
// The file or device COPY writes: made anew, or opened to have sources
// added after the data it holds. Text targets end with a Ctrl-Z; a file is
// cut where the copy ended, and a failed copy does not leave a part-made
// file behind. A target left open (the command was cancelled) is closed
// by the shell when the command ends.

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
  // For "COPY A+B": A's data is kept, up to its first Ctrl-Z in text mode.
  bool append_to(const std::string& path, CopyMode mode);
  bool put(FarPtr at, uint16_t count);
  bool put(const std::string& bytes);
  // The date and time the file gets when it is finished (a copy keeps its
  // source's; a join is dated when it is made).
  void stamp_with(std::optional<FileStamp> stamp) { stamp_ = stamp; }
  // Adds the Ctrl-Z of a text file, cuts the file there, dates it and
  // closes it.
  bool finish();
  // Closes it; a file this copy made is deleted.
  void discard();

 private:
  bool opened(const std::string& path, int handle, CopyMode mode);
  bool write_failed();
  int32_t end_of_data();

  Shell& shell_;
  std::string path_;
  int handle_ = -1;
  CopyMode mode_ = CopyMode::Binary;
  bool device_ = false;
  bool made_here_ = false;
  std::optional<FileStamp> stamp_;
};

}  // namespace pc::command
