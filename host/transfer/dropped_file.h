// SPDX-License-Identifier: MIT
#pragma once
// A file of the user's computer named by its path (a file dropped on the
// window) brought into a drive of the running PC: a PNG picture, decoded
// by picture/'s reader, becomes a page file as `vellomatic-convert --fit`
// makes it (the default threshold; a picture that fits the page is not
// changed by --fit, one larger is shrunk onto it rather than refused);
// every other file goes in as it is, unless it is one that DOS shows on
// the drive already (a file dropped from the drive's own folder). Native
// hosts only: it reads with libpng.

#include <filesystem>
#include <string>

#include "pc/dos/dos.h"

namespace transfer {

struct Dropped {
  char letter = 'C';  // the drive
  bool arrived = false;
  std::string name;  // the 8.3 name it took, when it arrived
  std::string note;  // one line: what arrived under which name, or why nothing did
};

Dropped bring_in_dropped(pc::dos::Dos& dos, char letter, const std::filesystem::path& file);

}  // namespace transfer
