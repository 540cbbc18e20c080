// SPDX-License-Identifier: MIT
// The launcher program: see host/launcher/launch.h and docs/launcher.md.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/launcher/launch.h"

namespace {

// Where this program lies, for an installed font folder beside it.
std::filesystem::path executable_path(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(argv0 ? argv0 : "vellomatic") : self;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return host::launch(args, executable_path(argc > 0 ? argv[0] : nullptr), std::cout, std::cerr);
}
