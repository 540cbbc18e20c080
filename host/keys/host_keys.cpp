// SPDX-License-Identifier: MIT
#include "host/keys/host_keys.h"

#include <array>

#include "host/keys/key_names.h"

namespace host {
namespace {

// Looks up XT make codes by a linear scan of one constant table. Both public functions go through
// the same search and differ only in the column they compare, the usage number or the code name.
// Each usage and each name stands in one row, so the order of the rows does not affect a result,
// while several rows may give the same make code.
struct HostKey {
  int usage;              // USB HID keyboard page
  // Views a string literal, which lives as long as the program, so the rows own no memory.
  std::string_view code;  // KeyboardEvent.code
  uint8_t xt;
};

// The array's size is deduced, so a new row needs no count changed. The map is many to one:
// ControlLeft and ControlRight both give 1Dh, so the host's left and right keys cannot be told
// apart afterwards. The function keys count up from XT_F1, which makes F10 3Bh + 9 = 44h.
constexpr std::array HOST_KEYS{
    HostKey{0x29, "Escape", XT_ESC},
    HostKey{0x1E, "Digit1", 0x02}, HostKey{0x1F, "Digit2", 0x03}, HostKey{0x20, "Digit3", 0x04},
    HostKey{0x21, "Digit4", 0x05}, HostKey{0x22, "Digit5", 0x06}, HostKey{0x23, "Digit6", 0x07},
    HostKey{0x24, "Digit7", 0x08}, HostKey{0x25, "Digit8", 0x09}, HostKey{0x26, "Digit9", 0x0A},
    HostKey{0x27, "Digit0", 0x0B}, HostKey{0x2D, "Minus", 0x0C}, HostKey{0x2E, "Equal", 0x0D},
    HostKey{0x2A, "Backspace", XT_BACKSPACE}, HostKey{0x2B, "Tab", XT_TAB},
    HostKey{0x14, "KeyQ", 0x10}, HostKey{0x1A, "KeyW", 0x11}, HostKey{0x08, "KeyE", 0x12},
    HostKey{0x15, "KeyR", 0x13}, HostKey{0x17, "KeyT", 0x14}, HostKey{0x1C, "KeyY", 0x15},
    HostKey{0x18, "KeyU", 0x16}, HostKey{0x0C, "KeyI", 0x17}, HostKey{0x12, "KeyO", 0x18},
    HostKey{0x13, "KeyP", 0x19}, HostKey{0x2F, "BracketLeft", 0x1A},
    HostKey{0x30, "BracketRight", 0x1B}, HostKey{0x28, "Enter", XT_ENTER},
    HostKey{0xE0, "ControlLeft", XT_CTRL}, HostKey{0xE4, "ControlRight", XT_CTRL},
    HostKey{0x04, "KeyA", 0x1E}, HostKey{0x16, "KeyS", 0x1F}, HostKey{0x07, "KeyD", 0x20},
    HostKey{0x09, "KeyF", 0x21}, HostKey{0x0A, "KeyG", 0x22}, HostKey{0x0B, "KeyH", 0x23},
    HostKey{0x0D, "KeyJ", 0x24}, HostKey{0x0E, "KeyK", 0x25}, HostKey{0x0F, "KeyL", 0x26},
    HostKey{0x33, "Semicolon", 0x27}, HostKey{0x34, "Quote", 0x28},
    HostKey{0x35, "Backquote", 0x29}, HostKey{0xE1, "ShiftLeft", XT_LEFT_SHIFT},
    HostKey{0x31, "Backslash", 0x2B}, HostKey{0x64, "IntlBackslash", 0x2B},
    HostKey{0x1D, "KeyZ", 0x2C}, HostKey{0x1B, "KeyX", 0x2D}, HostKey{0x06, "KeyC", 0x2E},
    HostKey{0x19, "KeyV", 0x2F}, HostKey{0x05, "KeyB", 0x30}, HostKey{0x11, "KeyN", 0x31},
    HostKey{0x10, "KeyM", 0x32}, HostKey{0x36, "Comma", 0x33}, HostKey{0x37, "Period", 0x34},
    HostKey{0x38, "Slash", 0x35}, HostKey{0xE5, "ShiftRight", XT_RIGHT_SHIFT},
    HostKey{0x46, "PrintScreen", XT_PRTSC}, HostKey{0x55, "NumpadMultiply", XT_PRTSC},
    HostKey{0xE2, "AltLeft", XT_ALT}, HostKey{0xE6, "AltRight", XT_ALT},
    HostKey{0x2C, "Space", XT_SPACE}, HostKey{0x39, "CapsLock", XT_CAPS_LOCK},
    HostKey{0x3A, "F1", XT_F1}, HostKey{0x3B, "F2", XT_F1 + 1}, HostKey{0x3C, "F3", XT_F1 + 2},
    HostKey{0x3D, "F4", XT_F1 + 3}, HostKey{0x3E, "F5", XT_F1 + 4},
    HostKey{0x3F, "F6", XT_F1 + 5}, HostKey{0x40, "F7", XT_F1 + 6},
    HostKey{0x41, "F8", XT_F1 + 7}, HostKey{0x42, "F9", XT_F1 + 8},
    HostKey{0x43, "F10", XT_F1 + 9}, HostKey{0x53, "NumLock", XT_NUM_LOCK},
    HostKey{0x47, "ScrollLock", XT_SCROLL_LOCK},
    HostKey{0x5F, "Numpad7", XT_HOME}, HostKey{0x4A, "Home", XT_HOME},
    HostKey{0x60, "Numpad8", XT_UP}, HostKey{0x52, "ArrowUp", XT_UP},
    HostKey{0x61, "Numpad9", XT_PGUP}, HostKey{0x4B, "PageUp", XT_PGUP},
    HostKey{0x56, "NumpadSubtract", XT_PAD_MINUS},
    HostKey{0x5C, "Numpad4", XT_LEFT}, HostKey{0x50, "ArrowLeft", XT_LEFT},
    HostKey{0x5D, "Numpad5", XT_PAD_5},
    HostKey{0x5E, "Numpad6", XT_RIGHT}, HostKey{0x4F, "ArrowRight", XT_RIGHT},
    HostKey{0x57, "NumpadAdd", XT_PAD_PLUS},
    HostKey{0x59, "Numpad1", XT_END}, HostKey{0x4D, "End", XT_END},
    HostKey{0x5A, "Numpad2", XT_DOWN}, HostKey{0x51, "ArrowDown", XT_DOWN},
    HostKey{0x5B, "Numpad3", XT_PGDN}, HostKey{0x4E, "PageDown", XT_PGDN},
    HostKey{0x62, "Numpad0", XT_INS}, HostKey{0x49, "Insert", XT_INS},
    HostKey{0x63, "NumpadDecimal", XT_DEL}, HostKey{0x4C, "Delete", XT_DEL},
    HostKey{0x58, "NumpadEnter", XT_ENTER}, HostKey{0x54, "NumpadDivide", 0x35},
};

// Takes a predicate over a row and returns the make code of the first row it accepts.
template <class Match>
std::optional<uint8_t> find(Match match) {
  for (const HostKey& k : HOST_KEYS)
    if (match(k)) return k.xt;
  // No row matched, as for F11; an empty optional keeps this apart from every make code.
  return std::nullopt;
}

}  // namespace

// Usage 52h (ArrowUp) and 60h (Numpad8) both give 48h. A number outside the table, negative ones
// included, gives nothing.
std::optional<uint8_t> xt_make_code_for_usage(int hid_usage) {
  return find([&](const HostKey& k) { return k.usage == hid_usage; });
}

// The comparison is exact, case included: "KeyA" gives 1Eh and "keya" nothing.
std::optional<uint8_t> xt_make_code_for_code(std::string_view key_code) {
  return find([&](const HostKey& k) { return k.code == key_code; });
}

}  // namespace host
