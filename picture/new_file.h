// SPDX-License-Identifier: MIT
#pragma once
// An output written whole or not at all: into a new file beside the target,
// which is moved into place only when everything was written and flushed
// to the disk. A failure removes the new file and leaves any old one as it
// was. A new target gets the permissions any new file gets; a replaced one
// keeps its own. A target that is there but is no plain file (a device such
// as /dev/stdout, a pipe) is written straight into: renaming over it would
// replace the device with a file.
//
// Failures are std::system_error: "cannot write: REASON" or "cannot put the
// file in place: REASON".

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace picture {

class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& target);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  std::FILE* file() { return file_; }

  // Flushes, syncs and renames the file over the target.
  void place();

 private:
  std::filesystem::path target_;
  std::optional<mode_t> mode_;  // of the file replaced
  std::string name_;
  std::FILE* file_ = nullptr;
  bool direct_ = false;  // writing into the target itself
  bool placed_ = false;
};

}  // namespace picture
