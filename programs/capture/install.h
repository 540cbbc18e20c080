// SPDX-License-Identifier: MIT
#pragma once
// Installation of the capture program: its data and private stacks in its
// own memory, the four handlers, the banner, and the call that keeps it
// resident.

#include <memory>

namespace pc::dos {
class Process;
}
namespace pc::runtime {
class Runtime;
}

namespace capture {

// Returns only when it failed: EXIT_NO_STACK, or EXIT_STILL_HERE when DOS
// did not keep the program resident.
int install_capture(pc::dos::Process& process, std::shared_ptr<pc::runtime::Runtime> runtime);

}  // namespace capture
