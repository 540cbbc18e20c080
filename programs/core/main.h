// SPDX-License-Identifier: MIT
#pragma once
// The entry of vellomatic as DOS starts it.

namespace pc::dos {
class Process;
}

namespace vellomatic {

// Exit status handed back to DOS.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_NO_KERNEL = 1;
inline constexpr int EXIT_NO_MEMORY = 2;
inline constexpr int EXIT_MISSING_FONT = 3;

// Runs the program on the PC that `process` belongs to: start-up, the program
// loop, shutdown. Every long-lived record starts from its start value.
int vellomatic_main(pc::dos::Process& process);

}  // namespace vellomatic
