// SPDX-License-Identifier: MIT
// DOS on the real BIOS: keys typed on the XT keyboard reach the prompt
// through int 09h and int 16h, and its output lands in CGA text memory.

#include <gtest/gtest.h>

#include "pc/bios/bios.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// Virtual time. Each time the PC waits for input the next line is typed
// (as XT make and break codes); with none left it is switched off.
class TypingHost : public HostInterface {
 public:
  explicit TypingHost(std::deque<std::vector<uint8_t>> lines) : lines_(std::move(lines)) {}
  void poll(Machine&) override {}
  void idle(Machine& m, uint64_t deadline_us) override {
    if (!lines_.empty()) {
      for (uint8_t s : lines_.front()) {
        m.keyboard().press(s);
        m.keyboard().release(s);
      }
      lines_.pop_front();
    } else if (++idles_ > 1000) {
      throw PowerOff();
    }
    m.clock().skip_to(deadline_us);
  }

 private:
  std::deque<std::vector<uint8_t>> lines_;
  int idles_ = 0;
};

std::string text_screen(const Memory& m) {
  std::string out;
  for (uint32_t cell = 0; cell < 80 * 25; ++cell) {
    out.push_back(char(m.read8((uint32_t(CGA_SEGMENT) << 4) + cell * 2)));
    if (cell % 80 == 79) out.push_back('\n');
  }
  return out;
}

TEST(DosOnBios, PromptReadsTheKeyboardAndWritesTheScreen) {
  TempFolder folder;
  write_file(folder.path() / "HELLO.TXT", "hello");
  // "type hello.txt", Enter; "exit", Enter.
  TypingHost host({{0x14, 0x15, 0x19, 0x12, 0x39, 0x23, 0x12, 0x26, 0x26, 0x18, 0x34, 0x14, 0x2D,
                    0x14, 0x1C},
                   {0x12, 0x2D, 0x17, 0x14, 0x1C}});
  Machine machine(nullptr, &host);
  install_bios(machine);
  DosConfig config;
  DriveConfig c;
  c.folder = folder.path();
  config.drives.push_back(c);
  std::string echo;
  config.console_echo = [&](char ch) { echo.push_back(ch); };
  Dos dos(machine, std::move(config));
  EXPECT_EQ(dos.run("COMMAND"), 0);
  const std::string screen = text_screen(machine.memory());
  EXPECT_NE(screen.find("C:\\>type hello.txt"), std::string::npos) << screen;
  EXPECT_NE(screen.find("hello"), std::string::npos);
  EXPECT_NE(screen.find("C:\\>exit"), std::string::npos);
  EXPECT_NE(echo.find("C:\\>type hello.txt\r"), std::string::npos) << echo;
}

}  // namespace
}  // namespace pc::dos::test
