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
  std::vector<uint8_t> sink;
  machine.printer().set_sink([&](uint8_t b) { sink.push_back(b); });
  for (const Case& c : cases) {
    machine.printer().set_status(c.status);
    sink.clear();
    EXPECT_EQ(call(0x17, 0x0200).ah(), c.status_ah);
    EXPECT_EQ(call(0x17, 0x0100).ah(), c.status_ah);
    const Registers r = call(0x17, 0x001B);
    EXPECT_EQ(r.ah(), c.print_ah);
    EXPECT_EQ(r.al(), 0x1B) << "the character stays in AL";
    EXPECT_EQ(sink, c.printed ? std::vector<uint8_t>{0x1B} : std::vector<uint8_t>{});
  }
}

TEST_F(PrinterBios, OnlyPrinterZeroIsFitted) {
  const Registers r = call(0x17, 0x0041, 0, 0, 1);
  EXPECT_EQ(r.ax, 0x0041);
  EXPECT_TRUE(machine.printer().bytes().empty());
}

}  // namespace
}  // namespace pc
