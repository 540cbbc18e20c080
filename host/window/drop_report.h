// SPDX-License-Identifier: MIT
#pragma once
// What one drop of files on the window brought into the PC, said in one
// line once the last file of it is in: one file's own note, or for several
// how many arrived under which names and how many did not.

#include <string>
#include <vector>

#include "host/transfer/dropped_file.h"

namespace host {

class DropReport {
 public:
  void add(transfer::Dropped dropped) { files_.push_back(std::move(dropped)); }
  int count() const { return int(files_.size()); }
  void clear() { files_.clear(); }

  std::string summary() const {
    if (files_.size() == 1) return files_.front().note;
    std::string names, failed_note;
    int arrived = 0, failed = 0;
    for (const transfer::Dropped& d : files_) {
      if (!d.arrived) {
        ++failed;
        failed_note = d.note;
        continue;
      }
      names += (arrived++ ? ", " : "") + d.name;
    }
    std::string line;
    if (arrived > 0)
      line = std::to_string(arrived) + (arrived == 1 ? " file" : " files") + " arrived on " +
             std::string(1, files_.front().letter) + ": as " + names;
    if (failed == 0) return line;
    if (!line.empty()) line += "; ";
    if (failed == 1) return line + failed_note;
    return line + std::to_string(failed) + " files did not arrive (the terminal says why)";
  }

 private:
  std::vector<transfer::Dropped> files_;
};

}  // namespace host
