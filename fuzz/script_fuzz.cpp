// SPDX-License-Identifier: MIT
// Scripts of the headless player: any text either parses into steps or is
// refused with a ScriptError that names a line of the text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/seeds.h"
#include "host/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    host::parse_script(text);
  } catch (const host::ScriptError& e) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (e.line() < 1 || size_t(e.line()) > lines) std::abort();
  }
  return 0;
}

std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  const std::string seeds[] = {
      "# a comment\nkey F4 Enter Esc Shift+F2 Ctrl+PrtSc Alt+5 Ctrl+B Shift+Up Ctrl+End a A $ 5\n",
      "type \"dir\\\\ \\\"x\\\"\"\nkey Enter\n",
      "hold Shift\nrelease Shift\nmouse 639 199\ndown left\nup right\nclick left\n",
      "wait 18\nscreenshot shot.png\ndump-video video.bin\n",
  };
  std::vector<std::vector<uint8_t>> out;
  for (const std::string& s : seeds) out.emplace_back(s.begin(), s.end());
  return out;
}
