// SPDX-License-Identifier: MIT
#pragma once
// A file desk made known to the page's script (host/web/files.js) for as
// long as this lives: the page's files list works through it while the PC
// runs, and says the PC is off once it is gone.

#include "host/web/file_desk.h"

namespace host::web {

class DeskOnPage {
 public:
  explicit DeskOnPage(FileDesk& desk);
  ~DeskOnPage();
  DeskOnPage(const DeskOnPage&) = delete;
  DeskOnPage& operator=(const DeskOnPage&) = delete;
};

}  // namespace host::web
