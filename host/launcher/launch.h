#pragma once
// The launcher: parses the command line, boots the PC with the window or the
// headless player as its host, runs the DOS command lines in turn and gives
// the exit status.
//
// Exit status: the DOS exit code of the last command (0 when the PC was
// switched off: window closed, script finished); 2 for a command line that
// cannot be used (unknown option, missing folder, unreadable or wrong
// script); 1 when the display cannot be opened or a file cannot be written;
// 3 after a machine fault.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace host {

inline constexpr int EXIT_USAGE = 2;
inline constexpr int EXIT_TROUBLE = 1;
inline constexpr int EXIT_FAULT = 3;

// `args` without the program name; `executable` is where the program lies
// (for an installed font folder). Console output of the PC goes to `out`
// when there is no window; messages go to `err`.
int launch(const std::vector<std::string>& args, const std::filesystem::path& executable,
           std::ostream& out, std::ostream& err);

}  // namespace host
