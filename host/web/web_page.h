// SPDX-License-Identifier: MIT
#pragma once
// The web page's PC from start to switch-off: the page's settings (given as
// the launcher's options by the page's script), drive C: in the browser's
// storage, the fonts drive, the DOS command lines in order.

#include <string>
#include <vector>

namespace host::web {

int run_web_page(const std::vector<std::string>& args);

}  // namespace host::web
