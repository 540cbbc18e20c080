// SPDX-License-Identifier: MIT
#include "host/events/hid_keys.h"

#include <array>

#include "host/keys/key_names.h"

namespace host {
namespace {

struct KeyMap {
  uint16_t hid;
  std::string_view code;  // KeyboardEvent.code
  uint8_t xt;
};

// Each HID usage and each code string stands in one row only, so row order does not affect a
// result. XT codes do repeat: ArrowUp (0x52) and Numpad8 (0x60) both give XT_UP, and Slash and
// NumpadDivide both give 0x35, so an XT code cannot be turned back into one key. The array's size
// is deduced from its rows; a new key needs just its row here.
constexpr std::array KEY_MAP{
    KeyMap{0x29, "Escape", XT_ESC},
    KeyMap{0x1E, "Digit1", 0x02}, KeyMap{0x1F, "Digit2", 0x03}, KeyMap{0x20, "Digit3", 0x04},
    KeyMap{0x21, "Digit4", 0x05}, KeyMap{0x22, "Digit5", 0x06}, KeyMap{0x23, "Digit6", 0x07},
    KeyMap{0x24, "Digit7", 0x08}, KeyMap{0x25, "Digit8", 0x09}, KeyMap{0x26, "Digit9", 0x0A},
    KeyMap{0x27, "Digit0", 0x0B}, KeyMap{0x2D, "Minus", 0x0C},
    KeyMap{0x2E, "Equal", 0x0D}, KeyMap{0x2A, "Backspace", XT_BACKSPACE},
    KeyMap{0x2B, "Tab", XT_TAB},
    KeyMap{0x14, "KeyQ", 0x10}, KeyMap{0x1A, "KeyW", 0x11}, KeyMap{0x08, "KeyE", 0x12},
    KeyMap{0x15, "KeyR", 0x13}, KeyMap{0x17, "KeyT", 0x14}, KeyMap{0x1C, "KeyY", 0x15},
    KeyMap{0x18, "KeyU", 0x16}, KeyMap{0x0C, "KeyI", 0x17}, KeyMap{0x12, "KeyO", 0x18},
    KeyMap{0x13, "KeyP", 0x19}, KeyMap{0x2F, "BracketLeft", 0x1A},
    KeyMap{0x30, "BracketRight", 0x1B}, KeyMap{0x28, "Enter", XT_ENTER},
    KeyMap{0xE0, "ControlLeft", XT_CTRL}, KeyMap{0xE4, "ControlRight", XT_CTRL},
    KeyMap{0x04, "KeyA", 0x1E}, KeyMap{0x16, "KeyS", 0x1F}, KeyMap{0x07, "KeyD", 0x20},
    KeyMap{0x09, "KeyF", 0x21}, KeyMap{0x0A, "KeyG", 0x22}, KeyMap{0x0B, "KeyH", 0x23},
    KeyMap{0x0D, "KeyJ", 0x24}, KeyMap{0x0E, "KeyK", 0x25}, KeyMap{0x0F, "KeyL", 0x26},
    KeyMap{0x33, "Semicolon", 0x27}, KeyMap{0x34, "Quote", 0x28},
    KeyMap{0x35, "Backquote", 0x29}, KeyMap{0xE1, "ShiftLeft", XT_LEFT_SHIFT},
    KeyMap{0x31, "Backslash", 0x2B}, KeyMap{0x64, "IntlBackslash", 0x2B},
    KeyMap{0x1D, "KeyZ", 0x2C}, KeyMap{0x1B, "KeyX", 0x2D}, KeyMap{0x06, "KeyC", 0x2E},
    KeyMap{0x19, "KeyV", 0x2F}, KeyMap{0x05, "KeyB", 0x30}, KeyMap{0x11, "KeyN", 0x31},
    KeyMap{0x10, "KeyM", 0x32}, KeyMap{0x36, "Comma", 0x33},
    KeyMap{0x37, "Period", 0x34}, KeyMap{0x38, "Slash", 0x35},
    KeyMap{0xE5, "ShiftRight", XT_RIGHT_SHIFT}, KeyMap{0x46, "PrintScreen", XT_PRTSC},
    KeyMap{0x55, "NumpadMultiply", XT_PRTSC}, KeyMap{0xE2, "AltLeft", XT_ALT},
    KeyMap{0xE6, "AltRight", XT_ALT}, KeyMap{0x2C, "Space", XT_SPACE},
    KeyMap{0x39, "CapsLock", XT_CAPS_LOCK},
    KeyMap{0x3A, "F1", XT_F1}, KeyMap{0x3B, "F2", XT_F1 + 1},
    KeyMap{0x3C, "F3", XT_F1 + 2}, KeyMap{0x3D, "F4", XT_F1 + 3},
    KeyMap{0x3E, "F5", XT_F1 + 4}, KeyMap{0x3F, "F6", XT_F1 + 5},
    KeyMap{0x40, "F7", XT_F1 + 6}, KeyMap{0x41, "F8", XT_F1 + 7},
    KeyMap{0x42, "F9", XT_F1 + 8}, KeyMap{0x43, "F10", XT_F1 + 9},
    KeyMap{0x53, "NumLock", XT_NUM_LOCK},
    KeyMap{0x47, "ScrollLock", XT_SCROLL_LOCK},
    KeyMap{0x5F, "Numpad7", XT_HOME}, KeyMap{0x4A, "Home", XT_HOME},
    KeyMap{0x60, "Numpad8", XT_UP}, KeyMap{0x52, "ArrowUp", XT_UP},
    KeyMap{0x61, "Numpad9", XT_PGUP}, KeyMap{0x4B, "PageUp", XT_PGUP},
    KeyMap{0x56, "NumpadSubtract", XT_PAD_MINUS},
    KeyMap{0x5C, "Numpad4", XT_LEFT}, KeyMap{0x50, "ArrowLeft", XT_LEFT},
    KeyMap{0x5D, "Numpad5", XT_PAD_5},
    KeyMap{0x5E, "Numpad6", XT_RIGHT}, KeyMap{0x4F, "ArrowRight", XT_RIGHT},
    KeyMap{0x57, "NumpadAdd", XT_PAD_PLUS},
    KeyMap{0x59, "Numpad1", XT_END}, KeyMap{0x4D, "End", XT_END},
    KeyMap{0x5A, "Numpad2", XT_DOWN}, KeyMap{0x51, "ArrowDown", XT_DOWN},
    KeyMap{0x5B, "Numpad3", XT_PGDN}, KeyMap{0x4E, "PageDown", XT_PGDN},
    KeyMap{0x62, "Numpad0", XT_INS}, KeyMap{0x49, "Insert", XT_INS},
    KeyMap{0x63, "NumpadDecimal", XT_DEL}, KeyMap{0x4C, "Delete", XT_DEL},
    KeyMap{0x58, "NumpadEnter", XT_ENTER}, KeyMap{0x54, "NumpadDivide", 0x35},
};

}  // namespace

// The parameter hides the function of the same name within this body. Usage 0x3E finds the F5 row
// and gives XT_F1 + 4; F11 (0x44) has no row and gives nothing, so callers must handle an empty
// result.
std::optional<uint8_t> xt_make_code(uint16_t hid_usage) {
  for (const KeyMap& k : KEY_MAP)
    if (k.hid == hid_usage) return k.xt;
  return std::nullopt;
}

// The match is exact, including case: "KeyA" gives 0x04, while "keya" gives nothing. Left and
// right modifiers keep separate usages here, such as 0xE0 and 0xE4 for the two control keys, and
// merge only when xt_make_code maps both to XT_CTRL.
std::optional<uint16_t> hid_usage(std::string_view code) {
  for (const KeyMap& k : KEY_MAP)
    if (k.code == code) return k.hid;
  return std::nullopt;
}

}  // namespace host
