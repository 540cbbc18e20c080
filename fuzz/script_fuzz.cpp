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

// Every command, key name and modifier written right; then a script for
// each way a line can be wrong, as each stops the parse at its first error.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  const std::string seeds[] = {
      "\xEF\xBB\xBF# a comment\nkey F4 Enter Esc Shift+F2 Ctrl+PrtSc Alt+5 Ctrl+B Shift+Up Ctrl+End a A $ 5\n",
      "key Tab Backspace Space F1 F3 F5 F6 F7 F8 F9 F10 Down Left Right Home PgUp PgDn Ins Del\n"
      "key CapsLock NumLock ScrollLock Pad5 PadMinus PadPlus Ctrl+Alt+Del Shift++ ctrl+shift+a ; ' ` \\ /\n",
      "type \"dir\\\\ \\\"x\\\"\"\nkey Enter\r\n\ttype \"\"  # nothing typed\n",
      "hold Shift\nrelease Shift\nhold Ctrl\nrelease a\nmouse 639 199\nmouse 0 0\ndown left\nup right\nclick left\n"
      "click right\n",
      "wait 18\nwait 1000000\nscreenshot shot.png\ndump-video \"video file.bin\"\n\n   \n",
      "key Return\n",
      "key Ctrl+escape\n",
      "key Shift+Shift+A\n",
      "key Meta+A\n",
      "key\n",
      "key \"Enter\"\n",
      "type dir\n",
      "type \"a\" \"b\"\n",
      "type \"\\n\"\n",
      "type \"caf\xC3\xA9\"\n",
      "type \"\xE2\x82\xAC \xF0\x9F\x98\x80\"\n",
      "type \"\x01\"\n",
      "type \"\xC3\"\n",
      "type \"\xFF\xFE\"\n",
      "type \"unclosed\n",
      "type \"x\"y\n",
      "hold Ctrl+A\n",
      "release PageUp\n",
      "hold\n",
      "mouse 640 0\n",
      "mouse -1 5\n",
      "mouse 1x 2\n",
      "mouse 1 2 3\n",
      "down middle\n",
      "up \"left\"\n",
      "wait 1000001\n",
      "screenshot \"\"\n",
      "dump-video\n",
      "\"key\" Enter\n",
      "launch-missiles now\n",
      "key Enter\nkey Enter\nkey F11_this_name_is_far_longer_than_forty_characters_of_text\n",
      "key \x01\x7F\x80\n",
  };
  std::vector<std::vector<uint8_t>> out;
  for (const std::string& s : seeds) out.emplace_back(s.begin(), s.end());
  return out;
}
