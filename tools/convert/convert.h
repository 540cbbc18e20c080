// SPDX-License-Identifier: MIT
#pragma once
// vellomatic-convert as a function: the command line in, the exit status
// out (0 done, 1 a file cannot be read or written, 2 a usage error); every
// error is one line on `err` that names the file and the reason.

#include <ostream>
#include <string>
#include <vector>

namespace convert {

int run_convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace convert
