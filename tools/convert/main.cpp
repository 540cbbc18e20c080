// SPDX-License-Identifier: MIT
// vellomatic-convert: see tools/convert/convert.h and docs/convert.md.
#include <iostream>
#include <string>
#include <vector>

#include "tools/convert/convert.h"

// Hands run_convert the arguments without the program's own name and returns its exit status.
int main(int argc, char** argv) {
  return convert::run_convert(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
