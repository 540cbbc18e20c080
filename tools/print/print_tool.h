// SPDX-License-Identifier: MIT
#pragma once
// vellomatic-print [--model M] IN.prn OUT.pdf|OUT.png
//
// Renders a saved printer stream (the raw bytes `vellomatic --printer FILE`
// writes) as the printer model would print it: OUT.pdf one page per sheet,
// OUT.png one picture per sheet (OUT-1.png, OUT-2.png, ...), each written
// beside its name and renamed in. One line on standard output says what was
// written; a failure is one line on standard error, and so is a note of
// sheet pictures an earlier, longer run left. Exit status 0 done, 1 a file cannot be read or written, 2 a usage
// error.

#include <ostream>
#include <string>
#include <vector>

namespace print_tool {

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_FILE = 1;
inline constexpr int EXIT_USAGE = 2;

int run_print(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace print_tool
