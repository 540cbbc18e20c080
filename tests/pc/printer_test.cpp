// SPDX-License-Identifier: MIT
#include "tests/pc/bios_fixture.h"

namespace pc {
namespace {

using PrinterBios = BiosFixture;

TEST_F(PrinterBios, StatusAndPrintingFollowThePrinter) {
  struct Case {
    PrinterStatus status;
    uint8_t status_ah;  // functions 01h and 02h
    uint8_t print_ah;   // function 00h
    bool printed;
  } cases[] = {
      {PrinterStatus::Ready, 0x90, 0x90, true},
      {PrinterStatus::OffLine, 0x08, 0x09, false},
      {PrinterStatus::OutOfPaper, 0x28, 0x29, false},
  };
  for (const Case& c : cases) {
    machine.printer().set_status(c.status);
    // The cases share one printer whose record keeps growing, so the test compares sizes before
    // and after. A failed print returns the status with bit 0 added: 08h becomes 09h, 28h becomes
    // 29h.
    const std::vector<uint8_t> before = machine.printer().bytes();
    EXPECT_EQ(call(0x17, 0x0200).ah(), c.status_ah);
    EXPECT_EQ(call(0x17, 0x0100).ah(), c.status_ah);
    const Registers r = call(0x17, 0x001B);
    EXPECT_EQ(r.ah(), c.print_ah);
    EXPECT_EQ(r.al(), 0x1B) << "the character stays in AL";
    EXPECT_EQ(machine.printer().bytes().size(), before.size() + (c.printed ? 1 : 0));
  }
}

TEST_F(PrinterBios, OnlyPrinterZeroIsFitted) {
  // DX selects the printer; for number 1 the call returns AX as it came.
  const Registers r = call(0x17, 0x0041, 0, 0, 1);
  EXPECT_EQ(r.ax, 0x0041);
  EXPECT_TRUE(machine.printer().bytes().empty());
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

// An output that cannot write until told it can again.
struct StuckOutput : PrinterOutput {
  bool full = false;
  std::vector<uint8_t> kept;
  bool take(uint8_t b) override {
    if (full) return false;
    kept.push_back(b);
    return true;
  }
  // Agrees with take, so a refusal can be known before a byte is offered.
  bool ready() override { return !full; }
};

TEST_F(PrinterBios, AnOutputThatCannotWriteIsAnIoError) {
  StuckOutput output;
  machine.printer().set_output(&output);
  EXPECT_EQ(call(0x17, 0x0041).ah(), 0x90);
  output.full = true;
  EXPECT_EQ(call(0x17, 0x0200).ah(), 0x08);
  EXPECT_EQ(call(0x17, 0x0042).ah(), 0x09) << "refused, not taken into nowhere";
  output.full = false;
  EXPECT_EQ(call(0x17, 0x0043).ah(), 0x90);
  EXPECT_EQ(output.kept, (std::vector<uint8_t>{0x41, 0x43}));
  // The refused 42h is missing from the printer's own record too.
  EXPECT_EQ(machine.printer().bytes(), output.kept);
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

// A long session prints far more than a test looks at: the printer keeps
// the latest bytes, in order, and lets the oldest go.
TEST(Printer, KeepsTheLatestBytesOfALongSession) {
  Printer printer;
  const size_t printed = 2 * Printer::KEPT_BYTES + 1000;
  for (size_t i = 0; i < printed; ++i) ASSERT_TRUE(printer.print(uint8_t(i % 251)));
  const std::vector<uint8_t>& kept = printer.bytes();
  EXPECT_GE(kept.size(), Printer::KEPT_BYTES);
  EXPECT_LE(kept.size(), 2 * Printer::KEPT_BYTES);
  for (size_t i = 0; i < kept.size(); i += 4093)
    ASSERT_EQ(kept[i], uint8_t((printed - kept.size() + i) % 251)) << i;
  EXPECT_EQ(kept.back(), uint8_t((printed - 1) % 251));
}

}  // namespace
}  // namespace pc
