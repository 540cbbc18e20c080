// SPDX-License-Identifier: MIT
// fontc: the font compiler.
//
//   fontc compile OUT SLOT FORMAT SOURCE [options]   one font
//   fontc build FONT_LIST OUT_DIR                    every font of a list
//   fontc specimen FONT PNG                          a specimen sheet
//
// See font_job.h for slots, formats and options. A font that does not fit
// its slot, or any other failure, is reported on stderr with exit code 1.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/fontc/font_job.h"
#include "tools/fontc/specimen.h"

namespace {

constexpr const char* USAGE =
    "usage: fontc compile OUT SLOT FORMAT SOURCE [options]\n"
    "       fontc build FONT_LIST OUT_DIR\n"
    "       fontc specimen FONT PNG\n"
    "slots: default (2656 bytes), elected (24000), stroked (8364)\n"
    "formats: bdf, sheet, hershey\n"
    "options: --range A-B --cp437 --double-width --name NAME --cap N --baseline N "
    "--cell-width N\n";

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw fontc::FontError(path + ": cannot write");
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fontc::FontError(path + ": cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run(const std::vector<std::string>& args) {
  if (args.size() >= 5 && args[0] == "compile") {
    fontc::FontJob job = fontc::parse_job({args.begin() + 2, args.end()});
    job.output = args[1];
    const auto image = fontc::run_job(job);
    write_file(args[1], image);
    std::cout << args[1] << ": " << image.size() << " bytes\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "build") {
    for (const auto& file : fontc::build_font_list(args[1], args[2])) std::cout << file << "\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "specimen") {
    fontc::write_specimen(read_file(args[1]), args[2]);
    return 0;
  }
  std::cerr << USAGE;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run({argv + 1, argv + argc});
  } catch (const std::exception& e) {
    std::cerr << "fontc: " << e.what() << "\n";
    return 1;
  }
}
