// SPDX-License-Identifier: MIT
#pragma once
// Key names as scripts and tests write them, and the XT keyboard (scan code
// set 1) make codes they stand for. The host sends make and break codes to
// the keyboard device; the BIOS turns them into key words itself.
//
// A chord is a key with optional modifiers joined by '+': "F4", "Shift+F2",
// "Ctrl+PrtSc", "Alt+5", "Ctrl+B", "A", "$". Named keys and modifiers are
// matched without regard to case; a single character is the main key that
// types it on a US keyboard, so "A" and "$" imply Shift. With Ctrl or Alt a
// letter means its key whatever its case ("Ctrl+B" is Ctrl and the B key).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Make codes of the XT keyboard; the break code adds 80h.
inline constexpr uint8_t XT_ESC = 0x01;
inline constexpr uint8_t XT_BACKSPACE = 0x0E;
inline constexpr uint8_t XT_TAB = 0x0F;
inline constexpr uint8_t XT_ENTER = 0x1C;
inline constexpr uint8_t XT_CTRL = 0x1D;
inline constexpr uint8_t XT_LEFT_SHIFT = 0x2A;
inline constexpr uint8_t XT_RIGHT_SHIFT = 0x36;
inline constexpr uint8_t XT_PRTSC = 0x37;  // also keypad '*'
inline constexpr uint8_t XT_ALT = 0x38;
inline constexpr uint8_t XT_SPACE = 0x39;
inline constexpr uint8_t XT_CAPS_LOCK = 0x3A;
inline constexpr uint8_t XT_F1 = 0x3B;      // F1..F10 are 3Bh..44h
inline constexpr uint8_t XT_NUM_LOCK = 0x45;
inline constexpr uint8_t XT_SCROLL_LOCK = 0x46;
inline constexpr uint8_t XT_HOME = 0x47;
inline constexpr uint8_t XT_UP = 0x48;
inline constexpr uint8_t XT_PGUP = 0x49;
inline constexpr uint8_t XT_PAD_MINUS = 0x4A;
inline constexpr uint8_t XT_LEFT = 0x4B;
inline constexpr uint8_t XT_PAD_5 = 0x4C;
inline constexpr uint8_t XT_RIGHT = 0x4D;
inline constexpr uint8_t XT_PAD_PLUS = 0x4E;
inline constexpr uint8_t XT_END = 0x4F;
inline constexpr uint8_t XT_DOWN = 0x50;
inline constexpr uint8_t XT_PGDN = 0x51;
inline constexpr uint8_t XT_INS = 0x52;
inline constexpr uint8_t XT_DEL = 0x53;

struct KeyChord {
  uint8_t make = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// The key of a printable ASCII character on a US keyboard, with Shift when
// the character needs it; nothing for other characters.
std::optional<KeyChord> chord_for_char(char c);

// Parses a chord such as "Shift+F2"; nothing when any part is unknown or
// the same modifier appears twice.
std::optional<KeyChord> parse_chord(std::string_view text);

// The make code of a single key name (no modifiers): "Shift", "Ctrl", "Alt"
// and every name parse_chord knows. Used by hold and release.
std::optional<uint8_t> parse_key(std::string_view name);

// The scan codes that press and release a chord: modifiers down, the key
// down and up, modifiers up in reverse order.
std::vector<uint8_t> chord_scan_codes(const KeyChord& chord);

}  // namespace host
