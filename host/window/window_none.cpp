// SPDX-License-Identifier: MIT
#include "host/window/window.h"

namespace host {

std::unique_ptr<pc::HostInterface> open_window(const WindowOptions&) {
  throw WindowError("this build has no window");
}

}  // namespace host
