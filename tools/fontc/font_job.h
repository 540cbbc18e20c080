// SPDX-License-Identifier: MIT
#pragma once
// One font to build, as the command line or a line of the font list gives
// it: the slot it is meant for, the source's format and file, and options.
//
//   SLOT FORMAT SOURCE [--range A-B] [--cp437] [--double-width] [--name "N"]
//                      [--cap N] [--baseline N] [--cell-width N]
//
// SLOT is default, elected or stroked; FORMAT is bdf, sheet or hershey.
// The font list holds one font a line, its output file name first:
//
//   # comment
//   SYSTEM08.FNT default sheet src/vga8.sheet --range 0-255

#include <string>
#include <vector>

#include "tools/fontc/build_font.h"

namespace fontc {

struct FontJob {
  std::string output;
  Slot slot = Slot::Elected;
  std::string format;
  std::string source;
  BuildOptions options;
};

// Parses the words after the output name; throws FontError on a bad word.
FontJob parse_job(const std::vector<std::string>& words);
// Reads the source, builds the image and checks it against its slot.
std::vector<uint8_t> run_job(const FontJob& job);

// The jobs of a font list; sources are taken relative to the list's folder.
std::vector<FontJob> read_font_list(const std::string& path);
// Builds every font of the list into `out_dir`; returns the files written.
std::vector<std::string> build_font_list(const std::string& path, const std::string& out_dir);

}  // namespace fontc
