// SPDX-License-Identifier: MIT
// Runs a fuzz target without libFuzzer: its seeds, then a fixed number of
// deterministic mutations of them (bytes flipped, set to edge values,
// inserted, removed, runs copied, inputs cut short or spliced), so that a
// run repeats exactly and ends in a few seconds; or, given files, runs each
// of them once, so that a coverage build can replay a corpus.
//
//   TARGET [--runs N]        the seeds, then N mutations (1000)
//   TARGET FILE|DIR ...      each file once; a folder: every file in it

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

class Random {
 public:
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  size_t below(size_t n) { return n ? next() % n : 0; }

 private:
  uint32_t state_ = 0x9E3779B9u;
};

void mutate(std::vector<uint8_t>& input, const std::vector<uint8_t>& other, Random& random) {
  static constexpr uint8_t EDGES[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
  const int steps = 1 + int(random.below(8));
  for (int i = 0; i < steps; ++i) {
    const size_t at = random.below(input.size() + 1);
    switch (random.below(7)) {
      case 0:
        if (at < input.size()) input[at] ^= uint8_t(1u << random.below(8));
        break;
      case 1:
        if (at < input.size()) input[at] = EDGES[random.below(sizeof EDGES)];
        break;
      case 2: input.insert(input.begin() + long(at), uint8_t(random.next())); break;
      case 3:
        if (at < input.size()) input.erase(input.begin() + long(at));
        break;
      case 4: {
        const size_t from = random.below(input.size()), n = random.below(16);
        for (size_t k = 0; k < n && from + k < input.size() && at + k < input.size(); ++k)
          input[at + k] = input[from + k];
        break;
      }
      case 5: input.resize(at); break;
      default:
        input.resize(std::min(at, input.size()));
        input.insert(input.end(), other.begin() + long(random.below(other.size())), other.end());
        break;
    }
  }
}

long run_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    std::exit(66);
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 1;
}

// Every file named, those of a folder in name order so that runs repeat.
int replay(int count, char** names) {
  long files = 0;
  for (int i = 0; i < count; ++i) {
    const std::filesystem::path name = names[i];
    if (!std::filesystem::is_directory(name)) {
      files += run_file(name);
      continue;
    }
    std::vector<std::filesystem::path> inside;
    for (const auto& entry : std::filesystem::directory_iterator(name))
      if (entry.is_regular_file()) inside.push_back(entry.path());
    std::sort(inside.begin(), inside.end());
    for (const auto& file : inside) files += run_file(file);
  }
  std::printf("%ld files ran\n", files);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--runs") != 0) return replay(argc - 1, argv + 1);
  long runs = 1000;
  if (argc == 3) runs = std::strtol(argv[2], nullptr, 10);
  std::vector<std::vector<uint8_t>> seeds = vello_fuzz_seeds();
  if (seeds.empty()) seeds.push_back(std::vector<uint8_t>(64, 0));
  for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  Random random;
  for (long run = 0; run < runs; ++run) {
    std::vector<uint8_t> input = seeds[random.below(seeds.size())];
    mutate(input, seeds[random.below(seeds.size())], random);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%zu seeds and %ld mutations ran\n", seeds.size(), runs);
  return 0;
}
