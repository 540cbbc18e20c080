// SPDX-License-Identifier: MIT
// vellomatic-print: see tools/print/print_tool.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/print/print_tool.h"

// Passes the arguments after the program name to run_print and returns its exit status.
int main(int argc, char** argv) {
  return print_tool::run_print(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
