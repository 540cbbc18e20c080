// SPDX-License-Identifier: MIT
#include "pc/bios/key_tables.h"

#include <array>

#include "pc/bios/bios_data.h"

namespace pc {

namespace {

constexpr KeyEntry plain(uint16_t normal, uint16_t shift, uint16_t ctrl, uint16_t alt) {
  return {KeyKind::Plain, normal, shift, ctrl, alt, 0};
}

// A letter key: Ctrl gives the control character, Alt the scan code alone.
constexpr KeyEntry letter(uint8_t scan, char lower) {
  // For 'a' at scan 1Eh the words are 1E61h, 1E41h ('A', 61h - 20h), 1E01h (Ctrl-A, 61h - 60h) and
  // 1E00h. The subtractions hold only for lower-case letters.
  const uint16_t high = uint16_t(scan << 8);
  return {KeyKind::Letter,
          uint16_t(high | uint8_t(lower)),
          uint16_t(high | uint8_t(lower - 0x20)),
          uint16_t(high | uint8_t(lower - 0x60)),
          high,
          0};
}

// A keypad key: the normal word is the cursor key, the shifted word the
// digit or sign printed on it.
constexpr KeyEntry keypad(uint16_t normal, uint16_t shift, uint16_t ctrl) {
  return {KeyKind::Keypad, normal, shift, ctrl, 0, 0};
}

// F1..F10 (scan 3Bh..44h): 3B00h.., Shift 5400h.., Ctrl 5E00h.., Alt 6800h...
constexpr KeyEntry function_key(uint8_t scan) {
  // F10 is scan 44h, so n is 9 and the words are 4400h, 5D00h, 6700h and 7100h.
  const int n = scan - 0x3B;
  return plain(uint16_t(scan << 8), uint16_t((0x54 + n) << 8), uint16_t((0x5E + n) << 8),
               uint16_t((0x68 + n) << 8));
}

constexpr KeyEntry modifier(uint8_t flag) { return {KeyKind::Modifier, 0, 0, 0, 0, flag}; }
constexpr KeyEntry toggle(uint8_t flag) { return {KeyKind::Toggle, 0, 0, 0, 0, flag}; }

// 54h entries cover indexes 00h to 53h. Any index not assigned below keeps the default kind None
// and zero words.
constexpr std::array<KeyEntry, 0x54> make_table() {
  std::array<KeyEntry, 0x54> t{};
  t[0x01] = plain(0x011B, 0x011B, 0x011B, 0);
  // The top row: digits, shifted signs, Alt-1..Alt-= 7800h..8300h; Ctrl
  // gives NUL on 2, RS on 6 and US on the minus key.
  t[0x02] = plain(0x0231, 0x0221, 0, 0x7800);
  t[0x03] = plain(0x0332, 0x0340, 0x0300, 0x7900);
  t[0x04] = plain(0x0433, 0x0423, 0, 0x7A00);
  t[0x05] = plain(0x0534, 0x0524, 0, 0x7B00);
  t[0x06] = plain(0x0635, 0x0625, 0, 0x7C00);
  t[0x07] = plain(0x0736, 0x075E, 0x071E, 0x7D00);
  t[0x08] = plain(0x0837, 0x0826, 0, 0x7E00);
  t[0x09] = plain(0x0938, 0x092A, 0, 0x7F00);
  t[0x0A] = plain(0x0A39, 0x0A28, 0, 0x8000);
  t[0x0B] = plain(0x0B30, 0x0B29, 0, 0x8100);
  t[0x0C] = plain(0x0C2D, 0x0C5F, 0x0C1F, 0x8200);
  t[0x0D] = plain(0x0D3D, 0x0D2B, 0, 0x8300);
  t[0x0E] = plain(0x0E08, 0x0E08, 0x0E7F, 0);
  // Shift-Tab has a word with character 0, which is not the same as a zero word: the key still
  // gives something.
  t[0x0F] = plain(0x0F09, 0x0F00, 0, 0);
  const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const uint8_t first_scan[] = {0x10, 0x1E, 0x2C};
  // Letters in a row have consecutive scan codes, so the position in the string is added to the
  // row's first code: 'm' is at index 6 of the third row, giving 2Ch + 6 = 32h. The inner loop
  // ends at the string's terminating zero.
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i)
      t[size_t(first_scan[r] + i)] = letter(uint8_t(first_scan[r] + i), rows[r][i]);
  t[0x1A] = plain(0x1A5B, 0x1A7B, 0x1A1B, 0);
  t[0x1B] = plain(0x1B5D, 0x1B7D, 0x1B1D, 0);
  t[0x1C] = plain(0x1C0D, 0x1C0D, 0x1C0A, 0);
  t[SCAN_CTRL] = modifier(SHIFT_CTRL);
  t[0x27] = plain(0x273B, 0x273A, 0, 0);
  t[0x28] = plain(0x2827, 0x2822, 0, 0);
  t[0x29] = plain(0x2960, 0x297E, 0, 0);
  t[SCAN_LEFT_SHIFT] = modifier(SHIFT_LEFT);
  t[0x2B] = plain(0x2B5C, 0x2B7C, 0x2B1C, 0);
  t[0x33] = plain(0x332C, 0x333C, 0, 0);
  t[0x34] = plain(0x342E, 0x343E, 0, 0);
  t[0x35] = plain(0x352F, 0x353F, 0, 0);
  t[SCAN_RIGHT_SHIFT] = modifier(SHIFT_RIGHT);
  // The shifted word is 0 because that state asks for a screen print instead of a key.
  t[SCAN_PRINT_SCREEN] = {KeyKind::PrintScreen, 0x372A, 0, 0x7200, 0, 0};
  t[SCAN_ALT] = modifier(SHIFT_ALT);
  t[0x39] = plain(0x3920, 0x3920, 0x3920, 0x3920);
  t[0x3A] = toggle(SHIFT_CAPS_LOCK);
  for (uint8_t scan = 0x3B; scan <= 0x44; ++scan) t[scan] = function_key(scan);
  t[SCAN_NUM_LOCK] = toggle(SHIFT_NUM_LOCK);
  t[SCAN_SCROLL_LOCK] = toggle(SHIFT_SCROLL_LOCK);
  // The keypad. Keypad 5 gives nothing unless it gives its digit.
  t[0x47] = keypad(0x4700, 0x4737, 0x7700);
  t[0x48] = keypad(0x4800, 0x4838, 0);
  t[0x49] = keypad(0x4900, 0x4939, 0x8400);
  // Keypad minus, like plus at 4Eh, is Plain, so num lock does not affect it.
  t[0x4A] = plain(0x4A2D, 0x4A2D, 0, 0);
  t[0x4B] = keypad(0x4B00, 0x4B34, 0x7300);
  t[0x4C] = keypad(0, 0x4C35, 0);
  t[0x4D] = keypad(0x4D00, 0x4D36, 0x7400);
  t[0x4E] = plain(0x4E2B, 0x4E2B, 0, 0);
  t[0x4F] = keypad(0x4F00, 0x4F31, 0x7500);
  t[0x50] = keypad(0x5000, 0x5032, 0);
  t[0x51] = keypad(0x5100, 0x5133, 0x7600);
  t[SCAN_INSERT] = keypad(0x5200, 0x5230, 0);
  t[SCAN_DELETE] = keypad(0x5300, 0x532E, 0);
  return t;
}

constexpr std::array<KeyEntry, 0x54> KEY_TABLE = make_table();

}  // namespace

const KeyEntry& key_entry(uint8_t make_code) {
  static constexpr KeyEntry none{};
  // Codes from 54h up, including those with the release bit 80h set, fall outside the table and
  // get the shared empty entry. Both objects are static, so the returned reference stays valid.
  return make_code < KEY_TABLE.size() ? KEY_TABLE[make_code] : none;
}

}  // namespace pc
