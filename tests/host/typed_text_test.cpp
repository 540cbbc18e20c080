// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/keys/typed_text.h"

namespace host {
namespace {

// Checks that text becomes keyboard scan codes, a press and then its release, which is the same
// code with the top bit set: 0x1E, then 0x9E. A shifted character brings its own Shift press and
// release.
constexpr uint8_t SHIFT = 0x2A, BREAK = 0x80;

TEST(typed_text, CharactersBecomeTheirKeysAndLineEndsEnter) {
  struct Case {
    const char* text;
    std::vector<uint8_t> codes;
    // Counted in characters, not bytes: é and € take five bytes and count as 2.
    int skipped;
  };
  const Case cases[] = {
      {"d", {0x20, 0x20 | BREAK}, 0},
      {"D!", {SHIFT, 0x20, 0x20 | BREAK, SHIFT | BREAK, SHIFT, 0x02, 0x02 | BREAK, SHIFT | BREAK}, 0},
      {"a\r\nb", {0x1E, 0x9E, 0x1C, 0x9C, 0x30, 0xB0}, 0},
      {"\n\r\t", {0x1C, 0x9C, 0x1C, 0x9C, 0x0F, 0x8F}, 0},
      {"\xC3\xA9t\xE2\x82\xAC", {0x14, 0x94}, 2},  // é and € have no key
  };
  for (const Case& c : cases) {
    const TypedText t = typed_text(c.text);
    EXPECT_EQ(t.scan_codes, c.codes) << c.text;
    EXPECT_EQ(t.skipped, c.skipped) << c.text;
  }
}

}  // namespace
}  // namespace host
