// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/keys/key_names.h"

namespace host {
namespace {

// Checks how key text becomes make codes, modifier flags and the bytes that play a chord.
// parse_chord and parse_key read names, chord_for_char starts from a single character and must
// agree with parse_chord, and chord_scan_codes turns the finished chord into presses and releases.
// The tests share no state, so each can run alone.
TEST(key_names, ChordsGiveMakeCodesAndModifiers) {
  // A chord's braces hold the make code, then shift, ctrl and alt, and flags left out stay false.
  // A lone "A" implies Shift, but after Ctrl the letter's case adds nothing: "Ctrl+B" and "Ctrl+b"
  // are the same chord.
  struct Case {
    const char* text;
    KeyChord chord;
  } cases[] = {
      {"F4", {0x3E}},
      {"f10", {0x44}},
      {"Enter", {XT_ENTER}},
      {"esc", {XT_ESC}},
      {"Tab", {XT_TAB}},
      {"Backspace", {XT_BACKSPACE}},
      {"Space", {XT_SPACE}},
      {"Shift+F2", {0x3C, true}},
      {"Ctrl+PrtSc", {XT_PRTSC, false, true}},
      {"Alt+5", {0x06, false, false, true}},
      {"Ctrl+B", {0x30, false, true}},
      {"Ctrl+b", {0x30, false, true}},
      {"Ctrl+Shift+B", {0x30, true, true}},
      {"Alt+H", {0x23, false, false, true}},
      {"Shift+Up", {XT_UP, true}},
      {"Ctrl+End", {XT_END, false, true}},
      {"PgUp", {XT_PGUP}},
      {"PgDn", {XT_PGDN}},
      {"Home", {XT_HOME}},
      {"Ins", {XT_INS}},
      {"Del", {XT_DEL}},
      {"Left", {XT_LEFT}},
      {"Right", {XT_RIGHT}},
      {"Down", {XT_DOWN}},
      {"a", {0x1E}},
      {"A", {0x1E, true}},
      {"Shift+a", {0x1E, true}},
      {"$", {0x05, true}},
      {"5", {0x06}},
      {"+", {0x0D, true}},
      {"Ctrl++", {0x0D, true, true}},
      {"\\", {0x2B}},
      {"\"", {0x28, true}},
      {"/", {0x35}},
  };
  for (const Case& c : cases) {
    auto chord = parse_chord(c.text);
    // Must stop the test here, because the next line dereferences the result.
    ASSERT_TRUE(chord) << c.text;
    EXPECT_EQ(*chord, c.chord) << c.text;
  }
}

TEST(key_names, UnknownNamesAndRepeatedModifiersAreRefused) {
  for (const char* text : {"", "F11", "Enterr", "Shift+", "Ctrl+Ctrl+A", "Meta+A", "+A", "ab",
                           "Shift+Shift", "\x80"})
    EXPECT_FALSE(parse_chord(text)) << text;
}

TEST(key_names, EveryPrintableCharacterHasAKeyThatRoundTrips) {
  for (int c = 32; c < 127; ++c) {
    auto chord = chord_for_char(char(c));
    ASSERT_TRUE(chord) << c;
    // Shift is left out of this check because characters such as '$' need it.
    EXPECT_FALSE(chord->ctrl || chord->alt);
    const char text[] = {char(c), 0};
    EXPECT_EQ(parse_chord(text), chord) << c;
  }
  EXPECT_FALSE(chord_for_char('\n'));
  EXPECT_FALSE(chord_for_char('\x7F'));
}

TEST(key_names, SingleKeysForHoldAndRelease) {
  EXPECT_EQ(parse_key("Shift"), XT_LEFT_SHIFT);
  EXPECT_EQ(parse_key("ctrl"), XT_CTRL);
  EXPECT_EQ(parse_key("Alt"), XT_ALT);
  EXPECT_EQ(parse_key("A"), 0x1E);
  EXPECT_EQ(parse_key("F1"), XT_F1);
  // A chord with a modifier is refused here, although parse_chord accepts the same text.
  EXPECT_FALSE(parse_key("Shift+A"));
}

TEST(key_names, ScanCodesWrapTheKeyInItsModifiers) {
  EXPECT_EQ(chord_scan_codes({0x1E}), (std::vector<uint8_t>{0x1E, 0x9E}));
  EXPECT_EQ(chord_scan_codes({XT_UP, true}),
            (std::vector<uint8_t>{XT_LEFT_SHIFT, XT_UP, XT_UP | 0x80, XT_LEFT_SHIFT | 0x80}));
  // Modifiers go down as Ctrl, Alt, Shift and come up in reverse around the key. A release is the
  // make code with 0x80 set, so 0x30 ends as 0xB0.
  EXPECT_EQ(chord_scan_codes({0x30, true, true, true}),
            (std::vector<uint8_t>{XT_CTRL, XT_ALT, XT_LEFT_SHIFT, 0x30, 0xB0, XT_LEFT_SHIFT | 0x80,
                                  XT_ALT | 0x80, XT_CTRL | 0x80}));
}

}  // namespace
}  // namespace host
