// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/screen/png_file.h"
#include "host/screen/screen_dots.h"
#include "host/script/player.h"
#include "host/testing/temp_folder.h"
#include "pc/bios/bios.h"
#include "pc/bios/bios_data.h"
#include "pc/bios/video_font.h"
#include "pc/machine.h"

namespace host {
namespace {

// A bare PC with the BIOS and a player as its host. The "program" is the
// test's own loop of BIOS calls; the player ends it with PowerOff.
struct PlayerFixture : ::testing::Test {
  // Declared before the machine, which keeps a pointer to it: members are destroyed in reverse, so
  // the player outlives the machine.
  ScriptPlayer player;
  pc::Machine machine{nullptr, &player};
  testing::TempFolder folder;

  // The interrupts used by read_key and teletype are answered only once the BIOS is installed.
  PlayerFixture() { pc::install_bios(machine); }

  // INT 16h with AH = 0 waits for a key and returns the scan code in AH and the character in AL.
  // The player supplies the keys during that wait, and PowerOff can come out of it.
  uint16_t read_key() {
    machine.cpu().regs.ax = 0x0000;
    machine.cpu().int_call(0x16);
    return machine.cpu().regs.ax;
  }
  void teletype(const std::string& text) {
    for (char c : text) {
      // INT 10h with AH = 0Eh writes the character in AL and moves the cursor on. The cast keeps a
      // negative char from spilling into AH.
      machine.cpu().regs.ax = uint16_t(0x0E00 | uint8_t(c));
      machine.cpu().regs.bx = 0x0007;
      machine.cpu().int_call(0x10);
    }
  }
  uint32_t ticks() { return machine.memory().read32(pc::bios_data(pc::BIOS_TICKS)); }
  // Reads keys until the player switches the PC off.
  std::vector<uint16_t> keys_until_power_off() {
    // Declared outside the try block, so the keys read before PowerOff survive it. Other
    // exceptions pass through to the test.
    std::vector<uint16_t> keys;
    try {
      for (;;) keys.push_back(read_key());
    } catch (const pc::PowerOff&) {
    }
    return keys;
  }
};

TEST_F(PlayerFixture, KeysArriveAsTheBiosKeyWords) {
  player.append(parse_script(
      "key a Shift+F2 Ctrl+B Alt+5 Shift+Up Enter\n"
      "type \"$A\"\n"
      "hold Shift\nkey b\nrelease Shift\nkey b\n"));
  // The high byte is the scan code and the low byte the character, which is 0 for keys such as
  // Shift+F2. The last two words show hold at work: the same key b gives 0x42 while Shift is down
  // and 0x62 after its release.
  EXPECT_EQ(keys_until_power_off(), (std::vector<uint16_t>{0x1E61, 0x5500, 0x3002, 0x7C00, 0x4838,
                                                           0x1C0D, 0x0524, 0x1E41, 0x3042,
                                                           0x3062}));
  EXPECT_EQ(player.remaining(), 0u);
}

TEST_F(PlayerFixture, WaitLetsTicksPassInVirtualTime) {
  std::vector<uint32_t> seen;
  player.append(parse_script("key a\nwait 36\nkey b\n"));
  // Appended steps run after those already queued, so the ticks are noted once the wait and key b
  // have been played.
  player.append(ScriptStep{0, CallStep{[&] { seen.push_back(ticks()); }}});
  const uint32_t before = ticks();
  EXPECT_EQ(keys_until_power_off().size(), 2u);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_GE(seen[0] - before, 36u);
  // Two ticks of slack cover the steps around the wait of 36.
  EXPECT_LE(seen[0] - before, 38u);
}

TEST_F(PlayerFixture, MouseStepsReachTheDeviceOneWaitApart) {
  std::vector<pc::MouseState> states;
  auto record = [&] { states.push_back(machine.mouse().state()); };
  player.append(parse_script("mouse 100 50\nclick left\ndown right\n"));
  // Each input ends the wait it is delivered in; observe after every wait.
  for (int i = 0; i < 4; ++i) {
    // The player may switch the PC off in any wait. No state is recorded then, and the count after
    // the loop catches a script that ended early.
    try {
      machine.wait_for_event();
    } catch (const pc::PowerOff&) {
      break;
    }
    record();
  }
  // The checks below index up to states[3].
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(states[0], (pc::MouseState{100, 50, false, false}));
  EXPECT_EQ(states[1], (pc::MouseState{100, 50, true, false})) << "the press is seen on its own";
  EXPECT_EQ(states[2], (pc::MouseState{100, 50, false, false}));
  EXPECT_EQ(states[3], (pc::MouseState{100, 50, false, true}));
}

TEST_F(PlayerFixture, ScreenshotAndDumpShowTheTextWritten) {
  const auto png = folder.path() / "shot.png";
  const auto dump = folder.path() / "video.bin";
  // The key is read and dropped without being echoed, so it leaves nothing in the picture.
  player.append(parse_script("key x\nscreenshot \"" + png.string() + "\"\ndump-video \"" +
                             dump.string() + "\"\n"));
  teletype("Hi!");
  // Reading keys is what lets the player work through the screenshot and the dump, so the files
  // exist only after this returns.
  keys_until_power_off();

  const ScreenDots dots = read_screen_png(png);
  const auto& font = pc::rom_font();
  for (int i = 0; i < 3; ++i)
    for (int line = 0; line < 8; ++line)
      for (int dx = 0; dx < 8; ++dx)
        ASSERT_EQ(dots.at(i * 8 + dx, line), bool((font[uint8_t("Hi!"[i])][line] << dx) & 0x80))
            << "character " << i << " line " << line << " dot " << dx;
  int lit_elsewhere = 0;
  for (int y = 8; y < ScreenDots::HEIGHT; ++y)
    for (int x = 0; x < ScreenDots::WIDTH; ++x) lit_elsewhere += dots.at(x, y);
  EXPECT_EQ(lit_elsewhere, 0) << "no cursor and nothing else in the picture";

  std::ifstream in(dump, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto video = pc::Cga::video(machine.memory());
  // Nothing has written to the screen since the dump, so the file must equal the video memory byte
  // for byte.
  EXPECT_EQ(bytes, std::vector<uint8_t>(video.begin(), video.end()));
}

TEST_F(PlayerFixture, AScreenThatNeverSettlesIsSwitchedOffAtTheLimit) {
  const uint64_t start = machine.clock().now_us();
  try {
    for (uint8_t n = 0;; ++n) {
      // A different byte before each wait keeps the screen changing, and the counter's wrap from
      // 255 to 0 is a change too. The loop therefore ends only through PowerOff.
      machine.memory().write8(pc::CGA_SEGMENT * 16u, n);
      machine.wait_for_event();
    }
  } catch (const pc::PowerOff&) {
  }
  const uint64_t waited = machine.clock().now_us() - start;
  EXPECT_GE(waited, ScriptPlayer::SETTLE_LIMIT_TICKS * pc::TICK_US);
  // The switch-off may come up to two ticks late, because it is noticed in a wait and not at the
  // exact moment.
  EXPECT_LE(waited, (ScriptPlayer::SETTLE_LIMIT_TICKS + 2) * pc::TICK_US);
}

TEST_F(PlayerFixture, AScreenshotThatCannotBeWrittenNamesItsLine) {
  player.append(parse_script("\nscreenshot " + (folder.path() / "no/such/x.png").string()));
  try {
    keys_until_power_off();
    // Reached if the player switched off normally, since keys_until_power_off swallows PowerOff
    // but lets PlayerError through.
    ADD_FAILURE() << "no error";
  } catch (const PlayerError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace host
