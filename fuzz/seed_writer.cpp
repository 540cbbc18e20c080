// SPDX-License-Identifier: MIT
// Writes a fuzz target's seeds (vello_fuzz_seeds of the target's own file,
// linked in), the inputs the standalone driver starts from, into a folder
// as one file each, so that libFuzzer starts from the same corpus:
//
//   TARGET_seeds DIR

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/seeds.h"


int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 64;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto seeds = vello_fuzz_seeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(dir / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
    if (!out) {
      std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], dir.c_str());
      return 74;
    }
  }
  std::printf("%zu seeds in %s\n", seeds.size(), dir.c_str());
  return 0;
}
