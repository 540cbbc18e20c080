// SPDX-License-Identifier: MIT
#pragma once
// The launcher: parses the command line, boots the PC with the window or the
// headless player as its host, runs the DOS command lines in turn and gives
// the exit status.
//
// Exit status: the DOS exit code of the last command (0 when the PC was
// switched off: window closed, script finished). The launcher's own
// statuses lie where no program of the PC ends (they return 0 to 3), so a
// caller can tell them apart: 64 for a command line that cannot be used
// (unknown option, missing folder, unreadable or wrong script); 74 when the
// display cannot be opened or a file cannot be written; 70 after a machine
// fault.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace host {

inline constexpr int EXIT_USAGE = 64;
inline constexpr int EXIT_TROUBLE = 74;
inline constexpr int EXIT_FAULT = 70;

// `args` without the program name; `executable` is where the program lies
// (for an installed font folder). Console output of the PC goes to `out`
// when there is no window; messages go to `err`.
int launch(const std::vector<std::string>& args, const std::filesystem::path& executable,
           std::ostream& out, std::ostream& err);

}  // namespace host
