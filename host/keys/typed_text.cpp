// SPDX-License-Identifier: MIT
#include "host/keys/typed_text.h"

#include "host/keys/key_names.h"

namespace host {

// Expands text into one complete chord per typed character, so Shift is released before the next
// one: "A" gives 2A 1E 9E AA.
TypedText typed_text(std::string_view text) {
  TypedText out;
  const auto type = [&out](const KeyChord& chord) {
    for (uint8_t code : chord_scan_codes(chord)) out.scan_codes.push_back(code);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Steps over the LF of a CR LF pair, which would otherwise type a second Enter.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      type(KeyChord{XT_ENTER});
    } else if (c == '\t') {
      type(KeyChord{XT_TAB});
    } else if (const auto chord = chord_for_char(c)) {
      type(*chord);
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++out.skipped;  // one count for each character, not each UTF-8 byte
    }
  }
  return out;
}

}  // namespace host
