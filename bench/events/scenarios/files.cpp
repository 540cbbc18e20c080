// SPDX-License-Identifier: MIT
// Saves and loads of the largest files: a page with no empty block, a
// screen, an icon as large as the window. The dear event of each is the
// last Enter, which starts the transfer.
#include <fstream>
#include <string>
#include <vector>

#include "bench/events/scenario.h"

namespace {

void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               std::streamsize(bytes.size()));
}

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

// FULL.PAG: every block stored; FULL.SCN; FULL.ICN over the whole window.
void prepare_files(const std::filesystem::path& c) {
  std::vector<uint8_t> page(2784, 10);
  page.push_back('V');
  page.push_back('X');
  for (int i = 0; i < 2784 * 30; ++i) page.push_back(uint8_t(i * 7 + 1));
  write(c / "FULL.PAG", page);
  std::vector<uint8_t> screen(16384);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 13 + 5);
  write(c / "FULL.SCN", screen);
  std::vector<uint8_t> icon;
  for (int v : {0, 639, 0, 639, 0, 0, 187, 187, 4321}) put16(icon, v);
  for (int i = 0; i < 79 * 187; ++i) icon.push_back(uint8_t(i * 3 + 1));
  write(c / "FULL.ICN", icon);
}

std::string load(const char* key, const char* name) {
  return std::string("key ") + key + "\ntype \"" + name + "\"\n";
}

const std::string START = "key Space Enter\n";
const std::string LOADED_PAGE = START + load("Shift+F2", "FULL.PAG") + "key Enter\n";
const std::string LOADED_ICON = START + load("Shift+F4", "FULL.ICN") + "key Enter Enter\n";

const bool added = bench::add_scenarios({
    {.name = "files/save-full-page",
     .setup = LOADED_PAGE + load("Shift+F6", "OUT.PAG"),
     .measured = "key Enter",
     .prepare = prepare_files},
    {.name = "files/load-full-page",
     .setup = START + load("Shift+F2", "FULL.PAG"),
     .measured = "key Enter",
     .prepare = prepare_files},
    {.name = "files/save-screen",
     .setup = LOADED_PAGE + load("Shift+F7", "OUT.SCN"),
     .measured = "key Enter",
     .prepare = prepare_files},
    {.name = "files/load-screen",
     .setup = START + load("Shift+F3", "FULL.SCN"),
     .measured = "key Enter",
     .prepare = prepare_files},
    // The icon-file rectangle is the loaded icon's: the editor opens on the
    // whole window and Enter saves it.
    {.name = "files/save-full-screen-icon",
     .setup = LOADED_ICON + load("Shift+F8", "OUT.ICN") + "key Enter\n",
     .measured = "key Enter",
     .prepare = prepare_files},
    {.name = "files/load-full-screen-icon",
     .setup = START + load("Shift+F4", "FULL.ICN") + "key Enter\n",
     .measured = "key Enter",
     .prepare = prepare_files},
});

}  // namespace
