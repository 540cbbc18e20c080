// SPDX-License-Identifier: MIT
#pragma once
// The prompt on a booted PC whose drive C is a real (temporary) folder with
// a few files: NOTES.TXT, PIC.SCN, WORK\PAGE.PAG and a host name that does
// not fit 8.3.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {

struct Prompt : DosFixture {
  Prompt() {
    write_file(c_folder / "notes.txt", "first\r\nsecond\r\n");
    write_file(c_folder / "PIC.SCN", std::string(16384, '\0'));
    write_file(c_folder / "WORK" / "PAGE.PAG", "VX");
    write_file(c_folder / "Long Name.txt", "invisible");
    boot();
  }
  std::string run_and_show(const std::string& line) {
    screen.clear();
    dos->run(line);
    return screen;
  }
};

inline size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace pc::dos::test
