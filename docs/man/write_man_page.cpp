// SPDX-License-Identifier: MIT
// Writes the launcher's manual page from its template: the lines
// "@OPTIONS@" and "@WINDOW_KEYS@" become the entries of the launcher's
// option table and of the window's key table, and "@PROJECT_VERSION@" the
// version, so that the page lists exactly what --help lists.
//
//   write_man_page TEMPLATE OUT VERSION
#include <fstream>
#include <iostream>
#include <string>

#include "host/launcher/help_text.h"

namespace {

std::string replaced(std::string text, const std::string& marker, const std::string& by) {
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
    text.replace(at, marker.size(), by);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: write_man_page TEMPLATE OUT VERSION\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "write_man_page: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  for (std::string line; std::getline(in, line);) {
    if (line == "@OPTIONS@") {
      out << host::man_options();
    } else if (line == "@WINDOW_KEYS@") {
      out << host::man_keys();
    } else {
      out << replaced(line, "@PROJECT_VERSION@", argv[3]) << "\n";
    }
  }
  out.close();
  if (!out) {
    std::cerr << "write_man_page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
