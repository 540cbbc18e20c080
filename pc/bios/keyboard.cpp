// SPDX-License-Identifier: MIT
// Int 09h, the keyboard interrupt: reads the scan code from port 60h, keeps
// the shift state in 0040:0017h/0018h, translates make codes into key words
// (key_tables.h) and stores them in the BIOS keyboard ring.
//
// Besides the translation:
//   - Shift-PrtSc calls the print-screen interrupt 05h.
//   - Ctrl-Break (Ctrl-Scroll Lock) empties the ring, sets 0040:0071h bit 7,
//     calls int 1Bh and stores the key word 0000h.
//   - Alt with keypad digits enters a character code, stored when Alt is
//     released.
//   - Lock keys and Ins toggle once per press; the repeats of a key held
//     down do not toggle again.
//   - Ctrl-Alt-Del and Ctrl-Num Lock (pause) do nothing.
//   - Codes of an enhanced keyboard: the E0h prefix is dropped, so its grey
//     keys act as their keypad twins, except E0h 37h (the PrtSc key, which
//     prints the screen without Shift); the shifts it fakes around grey
//     keys (E0h 2Ah, E0h 36h) are ignored, and the E1h Pause sequence is
//     dropped whole.

#include <memory>
#include <utility>

#include "pc/bios/bios_data.h"
#include "pc/bios/key_ring.h"
#include "pc/bios/key_tables.h"
#include "pc/bios/services.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t PREFIX_EXTENDED = 0xE0;
constexpr uint8_t PREFIX_PAUSE = 0xE1;
constexpr int PAUSE_SEQUENCE_TAIL = 2;  // E1h 1Dh 45h: two codes follow E1h
constexpr uint8_t BREAK_SEEN = 0x80;
constexpr uint8_t PRINT_SCREEN_VECTOR = 0x05;
constexpr uint8_t BREAK_VECTOR = 0x1B;

class KeyboardInterrupt {
 public:
  explicit KeyboardInterrupt(Machine& machine) : m_(machine), mem_(machine.memory()), ring_(mem_) {}

  void on_scan_code(uint8_t code) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (code == PREFIX_PAUSE) {
      skip_ = PAUSE_SEQUENCE_TAIL;
      return;
    }
    if (code == PREFIX_EXTENDED) {
      extended_ = true;
      return;
    }
    const bool extended = std::exchange(extended_, false);
    const uint8_t make = uint8_t(code & ~SCAN_BREAK_BIT);
    if (extended && (make == SCAN_LEFT_SHIFT || make == SCAN_RIGHT_SHIFT)) return;
    const KeyEntry& key = key_entry(make);
    const bool released = (code & SCAN_BREAK_BIT) != 0;
    switch (key.kind) {
      case KeyKind::None:
        return;
      case KeyKind::Modifier:
        released ? on_modifier_up(key.flag) : set_flags(uint8_t(flags() | key.flag));
        return;
      case KeyKind::Toggle:
        released ? set_held(uint8_t(held() & ~key.flag)) : on_toggle_down(make, key.flag);
        return;
      default:
        if (released) {
          if (make == SCAN_INSERT) set_held(uint8_t(held() & ~HELD_INSERT));
          return;
        }
        on_key_down(make, key, extended);
        return;
    }
  }

 private:
  uint8_t flags() const { return mem_.read8(bios_data(BIOS_SHIFT_FLAGS)); }
  void set_flags(uint8_t v) { mem_.write8(bios_data(BIOS_SHIFT_FLAGS), v); }
  uint8_t held() const { return mem_.read8(bios_data(BIOS_KEYS_HELD)); }
  void set_held(uint8_t v) { mem_.write8(bios_data(BIOS_KEYS_HELD), v); }
  bool down(uint8_t flag) const { return (flags() & flag) != 0; }
  bool shifted() const { return down(SHIFT_LEFT) || down(SHIFT_RIGHT); }

  void on_modifier_up(uint8_t flag) {
    set_flags(uint8_t(flags() & ~flag));
    if (flag != SHIFT_ALT) return;
    const uint8_t number = mem_.read8(bios_data(BIOS_ALT_NUMBER));
    mem_.write8(bios_data(BIOS_ALT_NUMBER), 0);
    if (number != 0) ring_.push(number);
  }

  void on_toggle_down(uint8_t make, uint8_t flag) {
    if (down(SHIFT_CTRL) && make == SCAN_SCROLL_LOCK) {
      on_break();
      return;
    }
    if (down(SHIFT_CTRL) && make == SCAN_NUM_LOCK) return;
    if (held() & flag) return;
    set_held(uint8_t(held() | flag));
    set_flags(uint8_t(flags() ^ flag));
  }

  void on_break() {
    ring_.clear();
    mem_.write8(bios_data(BIOS_BREAK), BREAK_SEEN);
    m_.cpu().int_call_raw(BREAK_VECTOR);
    ring_.push(0x0000);
  }

  void on_key_down(uint8_t make, const KeyEntry& key, bool extended) {
    if (down(SHIFT_ALT)) {
      on_alt_key(key);
      return;
    }
    if (down(SHIFT_CTRL)) {
      if (key.ctrl != 0) ring_.push(key.ctrl);
      return;
    }
    if (key.kind == KeyKind::PrintScreen && (extended || shifted())) {
      m_.cpu().int_call_raw(PRINT_SCREEN_VECTOR);
      return;
    }
    bool use_shift = shifted();
    if (key.kind == KeyKind::Letter && down(SHIFT_CAPS_LOCK)) use_shift = !use_shift;
    if (key.kind == KeyKind::Keypad && down(SHIFT_NUM_LOCK)) use_shift = !use_shift;
    if (make == SCAN_INSERT && !use_shift) {
      if (held() & HELD_INSERT) return;
      set_held(uint8_t(held() | HELD_INSERT));
      set_flags(uint8_t(flags() ^ SHIFT_INSERT));
    }
    const uint16_t word = use_shift ? key.shift : key.normal;
    if (word != 0) ring_.push(word);
  }

  // Keypad digits build a character code; any other key gives its Alt word
  // and abandons the code.
  void on_alt_key(const KeyEntry& key) {
    const uint8_t digit = uint8_t(key.shift);
    const uint32_t number_at = bios_data(BIOS_ALT_NUMBER);
    if (key.kind == KeyKind::Keypad && digit >= '0' && digit <= '9') {
      mem_.write8(number_at, uint8_t(mem_.read8(number_at) * 10 + (digit - '0')));
      return;
    }
    mem_.write8(number_at, 0);
    if (key.alt != 0) ring_.push(key.alt);
  }

  Machine& m_;
  Memory& mem_;
  KeyRing ring_;
  bool extended_ = false;
  int skip_ = 0;
};

}  // namespace

void install_keyboard_interrupt(Machine& machine) {
  auto state = std::make_shared<KeyboardInterrupt>(machine);
  const FarPtr entry = machine.add_rom_routine("int 09h keyboard", [&machine, state](Cpu&) {
    state->on_scan_code(machine.io().in8(KEYBOARD_DATA_PORT));
    machine.io().out8(PIC_COMMAND_PORT, PIC_EOI);
    return NativeReturn::Iret;
  });
  machine.cpu().set_vector(0x09, entry);
  // A key the ring has no room for waits in the keyboard until it has.
  machine.keyboard().hold_while([&machine] { return KeyRing(machine.memory()).full(); });
  const auto iret = [](Cpu&) { return NativeReturn::Iret; };
  machine.cpu().set_vector(PRINT_SCREEN_VECTOR,
                           machine.add_rom_routine("int 05h print screen", iret));
  machine.cpu().set_vector(BREAK_VECTOR, machine.add_rom_routine("int 1Bh break", iret));
}

}  // namespace pc
