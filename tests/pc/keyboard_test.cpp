// SPDX-License-Identifier: MIT
#include <string>

#include "pc/bios/key_ring.h"
#include "tests/pc/bios_fixture.h"

namespace pc {
namespace {

// Feeds raw scan codes to the emulated keyboard and checks what programs would see: key words from
// int 16h, shift flags and the key ring in the BIOS data area. Two tables cover translation, one
// for plain and modified keys and one for locks and multi-code sequences; each row feeds its
// codes, then drains the ring. The later tests check flags, the break and print-screen interrupts,
// peeking, and a ring that is full or wraps. The last works on KeyRing over a bare Memory, without
// a machine.
constexpr uint8_t CTRL = 0x1D, LSHIFT = 0x2A, RSHIFT = 0x36, ALT = 0x38;
constexpr uint8_t CAPS = 0x3A, NUM = 0x45, SCROLL = 0x46;
// Prefix byte sent before each code of an enhanced keyboard's extra keys. A break code is the make
// code with bit 7 set, so grey Up is E0 48 when pressed and E0 C8 when released.
constexpr uint8_t E0 = 0xE0;

// One table row: the codes fed in and the exact words expected out, in order. An empty list of
// words means that the keys must leave nothing in the ring.
struct KeyCase {
  std::string name;
  std::vector<uint8_t> codes;
  std::vector<uint16_t> words;
};

using KeyboardBios = BiosFixture;

// Make and break codes through the keyboard device and int 09h give these
// key words through int 16h, and nothing else.
TEST_F(KeyboardBios, ScanCodesGiveTheKeyWordsProgramsTest) {
  // A word holds the scan code in its high byte and the character in its low byte, zero if there
  // is none: Enter is 1Ch and 0Dh. Some combinations get a high byte of their own. F1 (3Bh)
  // becomes 54h with Shift, 5Eh with Ctrl and 68h with Alt, and Alt with the digit row adds 76h,
  // so Alt-1 (02h) gives 78h and Alt-0 (0Bh) gives 81h.
  const KeyCase cases[] = {
      {"Enter", tap(0x1C), {0x1C0D}},
      {"Esc", tap(0x01), {0x011B}},
      {"Backspace", tap(0x0E), {0x0E08}},
      {"Tab", tap(0x0F), {0x0F09}},
      {"Shift-Tab", chord({LSHIFT}, 0x0F), {0x0F00}},
      {"Space", tap(0x39), {0x3920}},
      {"F1", tap(0x3B), {0x3B00}},
      {"F10", tap(0x44), {0x4400}},
      {"Shift-F1", chord({LSHIFT}, 0x3B), {0x5400}},
      {"Shift-F10", chord({RSHIFT}, 0x44), {0x5D00}},
      {"Ctrl-F1", chord({CTRL}, 0x3B), {0x5E00}},
      {"Alt-F1", chord({ALT}, 0x3B), {0x6800}},
      {"Alt-F10", chord({ALT}, 0x44), {0x7100}},
      {"Ctrl-PrtSc", chord({CTRL}, 0x37), {0x7200}},
      {"Ctrl-Left", chord({CTRL}, 0x4B), {0x7300}},
      {"Ctrl-Right", chord({CTRL}, 0x4D), {0x7400}},
      {"Ctrl-End", chord({CTRL}, 0x4F), {0x7500}},
      {"Ctrl-PgDn", chord({CTRL}, 0x51), {0x7600}},
      {"Ctrl-Home", chord({CTRL}, 0x47), {0x7700}},
      {"Ctrl-PgUp", chord({CTRL}, 0x49), {0x8400}},
      {"Ctrl-B", chord({CTRL}, 0x30), {0x3002}},
      {"Home", tap(0x47), {0x4700}},
      {"End", tap(0x4F), {0x4F00}},
      {"Up", tap(0x48), {0x4800}},
      {"Down", tap(0x50), {0x5000}},
      {"Left", tap(0x4B), {0x4B00}},
      {"Right", tap(0x4D), {0x4D00}},
      {"PgUp", tap(0x49), {0x4900}},
      {"PgDn", tap(0x51), {0x5100}},
      {"Ins", tap(0x52), {0x5200}},
      {"Del", tap(0x53), {0x5300}},
      {"Shift-Home", chord({LSHIFT}, 0x47), {0x4737}},
      {"Shift-Up", chord({LSHIFT}, 0x48), {0x4838}},
      {"Shift-PgUp", chord({LSHIFT}, 0x49), {0x4939}},
      {"Shift-Left", chord({LSHIFT}, 0x4B), {0x4B34}},
      {"Shift-Right", chord({RSHIFT}, 0x4D), {0x4D36}},
      {"Shift-End", chord({LSHIFT}, 0x4F), {0x4F31}},
      {"Shift-Down", chord({RSHIFT}, 0x50), {0x5032}},
      {"Shift-PgDn", chord({LSHIFT}, 0x51), {0x5133}},
      {"Alt-U", chord({ALT}, 0x16), {0x1600}},
      {"Alt-D", chord({ALT}, 0x20), {0x2000}},
      {"Alt-R", chord({ALT}, 0x13), {0x1300}},
      {"Alt-L", chord({ALT}, 0x26), {0x2600}},
      {"Alt-H", chord({ALT}, 0x23), {0x2300}},
      {"Alt-W", chord({ALT}, 0x11), {0x1100}},
      {"Alt-S", chord({ALT}, 0x1F), {0x1F00}},
      {"Alt-1..Alt-7",
       chord({ALT}, 0x02) + chord({ALT}, 0x03) + chord({ALT}, 0x04) + chord({ALT}, 0x05) +
           chord({ALT}, 0x06) + chord({ALT}, 0x07) + chord({ALT}, 0x08),
       {0x7800, 0x7900, 0x7A00, 0x7B00, 0x7C00, 0x7D00, 0x7E00}},
      {"Alt-0", chord({ALT}, 0x0B), {0x8100}},
      {"1 2 3 8 9",
       tap(0x02) + tap(0x03) + tap(0x04) + tap(0x09) + tap(0x0A),
       {0x0231, 0x0332, 0x0433, 0x0938, 0x0A39}},
      {"! $ % ^ &",
       chord({LSHIFT}, 0x02) + chord({LSHIFT}, 0x05) + chord({LSHIFT}, 0x06) +
           chord({RSHIFT}, 0x07) + chord({LSHIFT}, 0x08),
       {0x0221, 0x0524, 0x0625, 0x075E, 0x0826}},
      {"H h W w S s D d E e C c",
       chord({LSHIFT}, 0x23) + tap(0x23) + chord({LSHIFT}, 0x11) + tap(0x11) +
           chord({LSHIFT}, 0x1F) + tap(0x1F) + chord({LSHIFT}, 0x20) + tap(0x20) +
           chord({LSHIFT}, 0x12) + tap(0x12) + chord({LSHIFT}, 0x2E) + tap(0x2E),
       {0x2348, 0x2368, 0x1157, 0x1177, 0x1F53, 0x1F73, 0x2044, 0x2064, 0x1245, 0x1265, 0x2E43,
        0x2E63}},
  };
  // The rows share one machine, so a key left in the ring or a modifier left down would spoil the
  // rows after it.
  for (const KeyCase& c : cases) {
    feed(c.codes);
    EXPECT_EQ(drain_keys(), c.words) << c.name;
    // Insert is masked out because the Ins row toggles it on and no later row turns it off.
    EXPECT_EQ(bios8(BIOS_SHIFT_FLAGS) & ~SHIFT_INSERT, 0) << c.name << ": every modifier released";
  }
}

// Lock keys, Alt with keypad digits, break codes and the prefixes of an
// enhanced keyboard.
TEST_F(KeyboardBios, ShiftStatesAndSequences) {
  // Rows that switch a lock on tap it again at the end to switch it off. With Alt, keypad 6 and 5
  // make decimal 65, which is 41h, and the word carries scan code 0. If the faked shift E0 2A
  // counted as a real one, grey Up would read as 4838h instead of 4800h.
  const KeyCase cases[] = {
      {"Caps Lock makes letters capitals", tap(CAPS) + tap(0x1E) + tap(CAPS), {0x1E41}},
      {"Shift with Caps Lock gives small letters",
       tap(CAPS) + chord({LSHIFT}, 0x1E) + tap(CAPS),
       {0x1E61}},
      {"Caps Lock leaves digits alone", tap(CAPS) + tap(0x02) + tap(CAPS), {0x0231}},
      {"Caps Lock held down toggles once",
       down(CAPS) + down(CAPS) + up(CAPS) + tap(0x1E) + tap(CAPS),
       {0x1E41}},
      {"Num Lock gives keypad digits", tap(NUM) + tap(0x48) + tap(NUM), {0x4838}},
      {"Shift with Num Lock gives the cursor key",
       tap(NUM) + chord({LSHIFT}, 0x48) + tap(NUM),
       {0x4800}},
      {"keypad 5 gives nothing unshifted", tap(0x4C) + chord({LSHIFT}, 0x4C), {0x4C35}},
      {"Alt with keypad 6 5 enters A", down(ALT) + tap(0x4D) + tap(0x4C) + up(ALT), {0x0041}},
      {"Alt number abandoned by another key",
       down(ALT) + tap(0x4D) + tap(0x1E) + up(ALT),
       {0x1E00}},
      {"Ctrl-Alt-Del does nothing", chord({CTRL, ALT}, 0x53), {}},
      {"Alt beats Ctrl", chord({CTRL, ALT}, 0x1E), {0x1E00}},
      {"grey Up", {E0, 0x48, E0, 0xC8}, {0x4800}},
      {"faked shifts around a grey key are ignored",
       {E0, 0x2A, E0, 0x48, E0, 0xC8, E0, 0xAA},
       {0x4800}},
      {"the PrtSc key with Ctrl", {CTRL, E0, 0x37, E0, 0xB7, CTRL | 0x80}, {0x7200}},
      {"keypad star", tap(0x37), {0x372A}},
      {"Pause sequence dropped",
       std::vector<uint8_t>{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5} + tap(0x1E),
       {0x1E61}},
      {"Ctrl-Num Lock (pause) changes nothing", chord({CTRL}, NUM) + tap(0x48), {0x4800}},
  };
  for (const KeyCase& c : cases) {
    feed(c.codes);
    EXPECT_EQ(drain_keys(), c.words) << c.name;
    // A lock still on here would change the letters or keypad keys of the next rows.
    EXPECT_EQ(bios8(BIOS_SHIFT_FLAGS) & 0x7F, 0) << c.name << ": modifiers released, locks off";
  }
}

TEST_F(KeyboardBios, ShiftFlagsFollowTheKeysAndReadThroughInt16) {
  // Keys stay down from one feed to the next until their break code arrives, so each expected
  // value is the sum of what is still held. Function 02h returns the flags in AL.
  feed({LSHIFT, CTRL});
  EXPECT_EQ(call(0x16, 0x0200).al(), SHIFT_LEFT | SHIFT_CTRL);
  feed({LSHIFT | 0x80, ALT, RSHIFT});
  EXPECT_EQ(call(0x16, 0x0200).al(), SHIFT_CTRL | SHIFT_ALT | SHIFT_RIGHT);
  // Only the make code of Scroll Lock is sent: the lock flag turns on at the press, and the
  // separate held flag shows that the key is still down.
  feed({CTRL | 0x80, ALT | 0x80, RSHIFT | 0x80, SCROLL});
  EXPECT_EQ(call(0x16, 0x0200).al(), SHIFT_SCROLL_LOCK);
  EXPECT_EQ(bios8(BIOS_KEYS_HELD), HELD_SCROLL_LOCK);
  // Ins is pressed but not released, which sets up the repeat in the next feed.
  feed({SCROLL | 0x80, 0x52});
  EXPECT_EQ(call(0x16, 0x0200).al(), SHIFT_SCROLL_LOCK | SHIFT_INSERT) << "Ins toggles insert";
  // A second 52h with no D2h between is the keyboard's own repeat. Only the first press, from the
  // feed before, may leave a word.
  feed({0x52, 0xD2});
  EXPECT_EQ(drain_keys(), (std::vector<uint16_t>{0x5200})) << "a held Ins repeats nothing";
}

TEST_F(KeyboardBios, CtrlBreakEmptiesTheRingAndCallsInt1B) {
  int breaks = 0;
  // A counting routine takes the place of the int 1Bh handler. It is entered as an interrupt, so
  // it has to return with Iret.
  cpu.set_vector(0x1B, machine.add_rom_routine("test break", [&](Cpu&) {
    ++breaks;
    return NativeReturn::Iret;
  }));
  // The letters a and b go into the ring first, so there is something to flush when Ctrl-Break
  // comes.
  feed(tap(0x1E) + tap(0x30) + chord({CTRL}, SCROLL));
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(bios8(BIOS_BREAK), 0x80);
  // The words 1E61h and 3062h are gone, and a single zero word stands in their place.
  EXPECT_EQ(drain_keys(), (std::vector<uint16_t>{0x0000})) << "typed-ahead keys flushed";
}

TEST_F(KeyboardBios, ShiftPrtScCallsPrintScreen) {
  int prints = 0;
  cpu.set_vector(0x05, machine.add_rom_routine("test print", [&](Cpu&) {
    ++prints;
    return NativeReturn::Iret;
  }));
  // Key 37h prints only with Shift, since alone it types a star. With the E0 prefix it prints
  // without Shift. Each press counts once, and the break codes add nothing.
  feed(chord({LSHIFT}, 0x37) + std::vector<uint8_t>{E0, 0x37, E0, 0xB7});
  EXPECT_EQ(prints, 2) << "Shift-PrtSc and the PrtSc key of an enhanced keyboard";
  EXPECT_TRUE(drain_keys().empty());
}

TEST_F(KeyboardBios, PeekLeavesTheKeyAndSetsZeroFlagOnlyWhenEmpty) {
  EXPECT_TRUE(call(0x16, 0x0100).flag(FLAG_ZERO));
  feed(tap(0x1E));
  // The registers are kept so that the zero flag and AX are checked from the same call.
  const Registers peek = call(0x16, 0x0100);
  EXPECT_FALSE(peek.flag(FLAG_ZERO));
  EXPECT_EQ(peek.ax, 0x1E61);
  // Function 00h takes the key out, so the peek after it finds the ring empty again.
  EXPECT_EQ(call(0x16, 0x0000).ax, 0x1E61);
  EXPECT_TRUE(call(0x16, 0x0100).flag(FLAG_ZERO));
}

// The ring keeps one slot free: 15 keys fit, and the keys after them wait
// in the keyboard until the program has read some. 1,000 keys typed at once
// all arrive, in order.
TEST_F(KeyboardBios, KeysBeyondAFullRingWaitAndNoneIsLost) {
  // Sixteen different scan codes in a cycle, so a lost, doubled or swapped key shows up as a wrong
  // high byte at its index.
  const uint8_t letters[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                             0x18, 0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23};
  std::vector<uint8_t> codes;
  for (int i = 0; i < 1000; ++i) codes = codes + tap(letters[i % 16]);
  feed(codes);
  // The tail has moved 30 bytes, two for each word.
  EXPECT_EQ(bios16(BIOS_KEY_TAIL), BIOS_KEY_RING + 30) << "15 keys in the ring";
  EXPECT_TRUE(machine.keyboard().held());
  std::vector<uint16_t> keys;
  // Each round empties the ring, then gives the processor a safe point at which waiting codes can
  // come in. The limit of 2,000 rounds ends the loop if the keyboard never runs dry.
  for (int reads = 0; reads < 2000 && machine.keyboard().has_pending(); ++reads) {
    const std::vector<uint16_t> now = drain_keys();
    keys.insert(keys.end(), now.begin(), now.end());
    cpu.safe_point();
  }
  // The last safe point can put keys into the ring and leave the keyboard with nothing pending,
  // which ends the loop before they are read.
  const std::vector<uint16_t> rest = drain_keys();
  keys.insert(keys.end(), rest.begin(), rest.end());
  ASSERT_EQ(keys.size(), 1000u);
  for (size_t i = 0; i < keys.size(); ++i)
    ASSERT_EQ(keys[i] >> 8, letters[i % 16]) << "key " << i;
}

// Head and tail wrap from the last slot (003Ch) to the first (001Eh).
TEST_F(KeyboardBios, RingWrapsAtTheEnd) {
  // Equal head and tail mean an empty ring, here starting at its last slot. The three keys then
  // land at 3Ch, 1Eh and 20h, and the tail stops at 22h.
  mem.write16(bios_data(BIOS_KEY_HEAD), 0x3C);
  mem.write16(bios_data(BIOS_KEY_TAIL), 0x3C);
  feed(tap(0x1E) + tap(0x30) + tap(0x2E));
  EXPECT_EQ(bios16(0x3C), 0x1E61);
  EXPECT_EQ(bios16(0x1E), 0x3062);
  EXPECT_EQ(bios16(BIOS_KEY_TAIL), 0x22);
  EXPECT_EQ(call(0x16, 0x0000).ax, 0x1E61);
  EXPECT_EQ(bios16(BIOS_KEY_HEAD), 0x1E);
  EXPECT_EQ(drain_keys(), (std::vector<uint16_t>{0x3062, 0x2E63}));
  EXPECT_EQ(bios16(BIOS_KEY_HEAD), 0x22);
}

// With the head just after the tail the ring is full although the tail is
// below the head.
TEST(KeyRing, FullAcrossTheWrap) {
  Memory mem;
  KeyRing ring(mem);
  // The first push fills 3Ch and wraps the tail to 1Eh. A second would move the tail to 20h, equal
  // to the head, and a full ring would look empty, so it must be refused.
  mem.write16(bios_data(BIOS_KEY_HEAD), 0x20);
  mem.write16(bios_data(BIOS_KEY_TAIL), 0x3C);
  EXPECT_TRUE(ring.push(0x1111)) << "the slot at 003Ch";
  EXPECT_FALSE(ring.push(0x2222)) << "the slot at 001Eh must stay free";
  EXPECT_EQ(mem.read16(bios_data(BIOS_KEY_TAIL)), 0x1E);
  EXPECT_EQ(mem.read16(bios_data(0x1E)), 0) << "nothing written when full";
}

}  // namespace
}  // namespace pc
