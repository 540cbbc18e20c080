// SPDX-License-Identifier: MIT
#include "host/keys/key_names.h"

#include <array>
#include <cctype>

namespace host {
namespace {

// Translates key names, characters and chord texts into XT make codes, and chords into the scan
// codes that play them. Named keys, modifiers and the US layout's characters sit in three tables;
// parse_chord strips modifiers from the front of its text and leaves the rest to parse_main_part,
// which tries names before characters. parse_key uses the same lookup but accepts a modifier
// alone. chord_scan_codes then turns a parsed chord into presses and releases.
struct NamedKey {
  std::string_view name;
  uint8_t make;
};

// Keys that are written by name. The cursor keys are those of the XT's
// numeric keypad, which is where they live on that keyboard.
constexpr std::array NAMED_KEYS{
    NamedKey{"Enter", XT_ENTER},       NamedKey{"Esc", XT_ESC},
    NamedKey{"Tab", XT_TAB},           NamedKey{"Backspace", XT_BACKSPACE},
    NamedKey{"Space", XT_SPACE},       NamedKey{"F1", XT_F1},
    NamedKey{"F2", XT_F1 + 1},         NamedKey{"F3", XT_F1 + 2},
    NamedKey{"F4", XT_F1 + 3},         NamedKey{"F5", XT_F1 + 4},
    NamedKey{"F6", XT_F1 + 5},         NamedKey{"F7", XT_F1 + 6},
    NamedKey{"F8", XT_F1 + 7},         NamedKey{"F9", XT_F1 + 8},
    NamedKey{"F10", XT_F1 + 9},        NamedKey{"Up", XT_UP},
    NamedKey{"Down", XT_DOWN},         NamedKey{"Left", XT_LEFT},
    NamedKey{"Right", XT_RIGHT},       NamedKey{"Home", XT_HOME},
    NamedKey{"End", XT_END},           NamedKey{"PgUp", XT_PGUP},
    NamedKey{"PgDn", XT_PGDN},         NamedKey{"Ins", XT_INS},
    NamedKey{"Del", XT_DEL},           NamedKey{"PrtSc", XT_PRTSC},
    NamedKey{"CapsLock", XT_CAPS_LOCK}, NamedKey{"NumLock", XT_NUM_LOCK},
    NamedKey{"ScrollLock", XT_SCROLL_LOCK}, NamedKey{"Pad5", XT_PAD_5},
    NamedKey{"PadMinus", XT_PAD_MINUS}, NamedKey{"PadPlus", XT_PAD_PLUS},
};

// Kept apart from NAMED_KEYS so that a modifier cannot be a chord's main key: "Ctrl+Shift" gives
// nothing, while parse_key("Shift") gives 2Ah.
constexpr std::array MODIFIER_KEYS{
    NamedKey{"Shift", XT_LEFT_SHIFT},
    NamedKey{"Ctrl", XT_CTRL},
    NamedKey{"Alt", XT_ALT},
};

// The main keys of the US layout in make-code order: the character each
// types without and with Shift.
struct MainKey {
  uint8_t make;
  char plain;
  char shifted;
};
constexpr std::array MAIN_KEYS{
    MainKey{0x02, '1', '!'},  MainKey{0x03, '2', '@'},  MainKey{0x04, '3', '#'},
    MainKey{0x05, '4', '$'},  MainKey{0x06, '5', '%'},  MainKey{0x07, '6', '^'},
    MainKey{0x08, '7', '&'},  MainKey{0x09, '8', '*'},  MainKey{0x0A, '9', '('},
    MainKey{0x0B, '0', ')'},  MainKey{0x0C, '-', '_'},  MainKey{0x0D, '=', '+'},
    MainKey{0x10, 'q', 'Q'},  MainKey{0x11, 'w', 'W'},  MainKey{0x12, 'e', 'E'},
    MainKey{0x13, 'r', 'R'},  MainKey{0x14, 't', 'T'},  MainKey{0x15, 'y', 'Y'},
    MainKey{0x16, 'u', 'U'},  MainKey{0x17, 'i', 'I'},  MainKey{0x18, 'o', 'O'},
    MainKey{0x19, 'p', 'P'},  MainKey{0x1A, '[', '{'},  MainKey{0x1B, ']', '}'},
    MainKey{0x1E, 'a', 'A'},  MainKey{0x1F, 's', 'S'},  MainKey{0x20, 'd', 'D'},
    MainKey{0x21, 'f', 'F'},  MainKey{0x22, 'g', 'G'},  MainKey{0x23, 'h', 'H'},
    MainKey{0x24, 'j', 'J'},  MainKey{0x25, 'k', 'K'},  MainKey{0x26, 'l', 'L'},
    MainKey{0x27, ';', ':'},  MainKey{0x28, '\'', '"'}, MainKey{0x29, '`', '~'},
    MainKey{0x2B, '\\', '|'}, MainKey{0x2C, 'z', 'Z'},  MainKey{0x2D, 'x', 'X'},
    MainKey{0x2E, 'c', 'C'},  MainKey{0x2F, 'v', 'V'},  MainKey{0x30, 'b', 'B'},
    MainKey{0x31, 'n', 'N'},  MainKey{0x32, 'm', 'M'},  MainKey{0x33, ',', '<'},
    MainKey{0x34, '.', '>'},  MainKey{0x35, '/', '?'},  MainKey{0x39, ' ', ' '},
};

bool same_name(std::string_view a, std::string_view b) {
  // Equal lengths also keep the index within b in the loop below.
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative values other than EOF, which a
  // plain char above 7Fh can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// N is deduced, so the named keys and the shorter modifier table share this search.
template <size_t N>
std::optional<uint8_t> find_named(const std::array<NamedKey, N>& table, std::string_view name) {
  for (const NamedKey& k : table)
    if (same_name(k.name, name)) return k.make;
  return std::nullopt;
}

// The chord of the last part of a chord text: a named key or a character.
std::optional<KeyChord> parse_main_part(std::string_view part) {
  if (auto make = find_named(NAMED_KEYS, part)) return KeyChord{*make};
  // No named key is one character long, so a single character never competes with a name.
  if (part.size() == 1) return chord_for_char(part[0]);
  return std::nullopt;
}

}  // namespace

std::optional<KeyChord> chord_for_char(char c) {
  for (const MainKey& k : MAIN_KEYS) {
    // Tested before the shifted character, so the space, the same in both columns, comes out
    // without Shift.
    if (c == k.plain) return KeyChord{k.make};
    if (c == k.shifted) return KeyChord{k.make, true};
  }
  return std::nullopt;
}

std::optional<uint8_t> parse_key(std::string_view name) {
  if (auto make = find_named(MODIFIER_KEYS, name)) return make;
  // Only the make code survives, so "A" and "a" both give 1Eh and an implied Shift is dropped.
  if (auto chord = parse_main_part(name)) return chord->make;
  return std::nullopt;
}

std::optional<KeyChord> parse_chord(std::string_view text) {
  KeyChord mods;
  // A '+' at the very end is the key itself ("Shift++" is Shift and '+').
  for (;;) {
    const size_t plus = text.find('+');
    // "Shift++" first splits at index 5, leaving "+", which ends the loop and is looked up as a
    // character. A leading '+' ends it too, so "+A" fails as an unknown key.
    if (plus == std::string_view::npos || plus + 1 == text.size() || plus == 0) break;
    const std::string_view part = text.substr(0, plus);
    bool* flag = same_name(part, "Shift") ? &mods.shift
                 : same_name(part, "Ctrl") ? &mods.ctrl
                 : same_name(part, "Alt")  ? &mods.alt
                                           : nullptr;
    // Refuses a prefix that is no modifier ("F1+A") and one given twice ("Ctrl+Ctrl+A").
    if (!flag || *flag) return std::nullopt;
    *flag = true;
    text.remove_prefix(plus + 1);
  }
  auto chord = parse_main_part(text);
  if (!chord) return std::nullopt;
  // With Ctrl or Alt, a letter stands for its key, not for Shift and it.
  const bool letter = text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0]));
  // Drops only the Shift implied by the capital: "Ctrl+B" has none, "Ctrl+Shift+B" gets it back
  // from mods on the next line, and "Ctrl+$" keeps it because '$' is no letter.
  if (letter && (mods.ctrl || mods.alt)) chord->shift = false;
  chord->shift = chord->shift || mods.shift;
  chord->ctrl = mods.ctrl;
  chord->alt = mods.alt;
  return chord;
}

std::vector<uint8_t> chord_scan_codes(const KeyChord& chord) {
  std::vector<uint8_t> mods;
  if (chord.ctrl) mods.push_back(XT_CTRL);
  if (chord.alt) mods.push_back(XT_ALT);
  if (chord.shift) mods.push_back(XT_LEFT_SHIFT);
  // A copy, since mods is walked backwards below for the releases. "Ctrl+Shift+F2" gives 1D 2A 3C
  // BC AA 9D.
  std::vector<uint8_t> codes = mods;
  codes.push_back(chord.make);
  codes.push_back(uint8_t(chord.make | 0x80));
  for (auto it = mods.rbegin(); it != mods.rend(); ++it) codes.push_back(uint8_t(*it | 0x80));
  return codes;
}

}  // namespace host
