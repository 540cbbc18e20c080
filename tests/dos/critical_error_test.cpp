// SPDX-License-Identifier: MIT
// Drives that are not ready or write-protected raise int 24h through the
// vector table, and DOS follows the handler's answer.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// Provokes int 24h from drives and the printer and checks both what the handler is told and what
// the failed call reports after each answer. Drives A (not ready) and B (write-protected) share
// one host folder, so a test can look there for what got through. install_handler points the
// vector at a native routine that notes its registers in seen and gives a fixed answer. It must
// run inside the program, because the vector is put back when the program ends. The printer tests
// set the printer's status instead of a drive's.
struct CriticalErrors : DosFixture {
  TempFolder floppy;
  struct Seen {
    int calls = 0;
    // indos starts at FFh, so the 0 a test expects can only have been read by the handler.
    uint8_t ah = 0, al = 0, indos = 0xFF;
    uint16_t di = 0;
  } seen;

  CriticalErrors() {
    write_file(floppy.path() / "OLD.TXT", "old");
    DriveConfig a;
    a.letter = 'A';
    a.folder = floppy.path();
    a.state = DriveState::NotReady;
    DriveConfig b;
    b.letter = 'B';
    b.folder = floppy.path();
    b.state = DriveState::WriteProtected;
    boot({a, b});
  }

  // Installs a handler on 24h that answers `answer`; Retry also makes the
  // drive ready, as a user closing the door would.
  void install_handler(Process& p, uint8_t answer, char drive) {
    Cpu& cpu = p.machine().cpu();
    const FarPtr at = p.add_native("critical", [this, answer, drive](Cpu& c) {
      ++seen.calls;
      seen.ah = c.regs.ah();
      seen.al = c.regs.al();
      seen.di = c.regs.di;
      seen.indos = machine->memory().read8(dos->indos_address());
      // The drive has to be ready before Retry is returned, or the repeated access would fail
      // again and raise a second int 24h; the test counts exactly one.
      if (answer == CRITICAL_RETRY) dos->set_drive_state(drive, DriveState::Ready);
      c.regs.set_al(answer);
      return NativeReturn::Iret;
    });
    // Function 25h takes the interrupt number in AL and the handler in DS:DX. Callers must load
    // DS:DX for their own call after this one.
    cpu.regs.ds = at.segment;
    cpu.regs.dx = at.offset;
    cpu.regs.set_al(0x24);
    int21(cpu, 0x25);
  }
};

TEST_F(CriticalErrors, NotReadyDriveAsksTheHandlerAndHonoursEachAnswer) {
  write_file(floppy.path() / "X.TXT", "x");
  struct Case {
    uint8_t answer;
    bool reached;    // the program goes on after the call
    uint16_t error;  // of the open; 0 = it opened
  } cases[] = {
      {CRITICAL_IGNORE, true, ERROR_FAIL_I24},  // not allowed here: Fail
      {CRITICAL_FAIL, true, ERROR_FAIL_I24},
      {CRITICAL_RETRY, true, 0},
      {CRITICAL_ABORT, false, 0},
  };
  for (const Case& c : cases) {
    dos->set_drive_state('A', DriveState::NotReady);
    seen = Seen{};
    const FarPtr before = machine->cpu().vector(0x24);
    // Abort ends the program inside the open, so the lines after it never run: reached stays false
    // and error keeps FFFFh, which is why error is compared only for the cases that come back.
    bool reached = false;
    uint16_t error = 0xFFFF;
    run_program([&](Process& p) {
      install_handler(p, c.answer, 'A');
      Cpu& cpu = p.machine().cpu();
      const FarPtr name = put_string(p, "A:\\X.TXT");
      cpu.regs.ax = 0x3D00;
      cpu.regs.ds = name.segment;
      cpu.regs.dx = name.offset;
      error = int21(cpu, 0x3D) ? 0 : cpu.regs.ax;
      reached = true;
    });
    const int answer = c.answer;
    EXPECT_EQ(reached, c.reached) << answer;
    if (c.reached) {
      EXPECT_EQ(error, c.error) << answer;
    }
    EXPECT_EQ(seen.calls, 1) << answer;
    // An exact comparison, so a write bit or an Ignore-allowed bit would fail it too. With Ignore
    // not allowed, the CRITICAL_IGNORE case ends like Fail.
    EXPECT_EQ(seen.ah, CRITICAL_AREA_DIRECTORY | CRITICAL_ALLOW_FAIL | CRITICAL_ALLOW_RETRY)
        << "a read of the directory; Ignore not allowed";
    EXPECT_EQ(seen.al, 0) << "drive A";
    EXPECT_EQ(seen.di & 0xFF, CRITICAL_NOT_READY);
    EXPECT_EQ(seen.indos, 0) << "DOS is left while int 24h runs";
    EXPECT_EQ(machine->cpu().vector(0x24), before) << "vector restored at the end";
  }
}

TEST_F(CriticalErrors, ReadingTheCurrentDirectoryOfAnOpenDriveFails) {
  run_program([&](Process& p) {
    install_handler(p, CRITICAL_IGNORE, 'A');
    runtime::Runtime rt(p.machine().cpu());
    // Selecting drive A does not touch the disk. The single call counted at the end comes from
    // getcwd, which has to ask the drive.
    ASSERT_EQ(rt.set_drive(0), 5);
    EXPECT_EQ(rt.get_drive(), 0);
    EXPECT_FALSE(rt.getcwd(26));
    EXPECT_EQ(rt.dos_error(), ERROR_FAIL_I24);
  });
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(CriticalErrors, WriteProtectedDiskReadsButRefusesWrites) {
  run_program([&](Process& p) {
    install_handler(p, CRITICAL_FAIL, 'B');
    runtime::Runtime rt(p.machine().cpu());
    const int h = rt.open("B:\\OLD.TXT", runtime::OPEN_RDWR | runtime::OPEN_BINARY);
    ASSERT_GE(h, 0) << "opening does not write";
    EXPECT_EQ(seen.calls, 0);
    // Creating a file has to change the directory, so this is the first call that raises the
    // error. Ignore is not offered there, and the handler's Fail becomes -1.
    EXPECT_EQ(rt.creat("B:\\NEW.TXT"), -1);
    EXPECT_EQ(seen.ah & (CRITICAL_WRITE | CRITICAL_ALLOW_IGNORE), CRITICAL_WRITE);
    EXPECT_EQ(seen.di & 0xFF, CRITICAL_WRITE_PROTECT);
    EXPECT_EQ(seen.al, 1);
    // Writing file data may be ignored: the data area allows it.
    install_handler(p, CRITICAL_IGNORE, 'B');
    const FarPtr buf = rt.far_alloc(16);
    // An ignored write reports all 3 bytes as written although none reach the disk; the host file
    // still holds "old" at the end.
    EXPECT_EQ(rt.write(h, buf, 3), 3);
    EXPECT_EQ(seen.ah & (CRITICAL_WRITE | CRITICAL_ALLOW_IGNORE | CRITICAL_AREA_DATA),
              CRITICAL_WRITE | CRITICAL_ALLOW_IGNORE | CRITICAL_AREA_DATA);
    rt.close(h);
  });
  EXPECT_EQ(read_file(floppy.path() / "OLD.TXT"), "old");
  EXPECT_FALSE(fs::exists(floppy.path() / "NEW.TXT"));
}

// Bytes written to PRN that the printer did not take raise the printer
// device's critical error; the answer decides what the write reports.
TEST_F(CriticalErrors, PrinterWriteFailsAsTheAnswerSays) {
  struct Case {
    PrinterStatus status;
    uint8_t answer;
    uint16_t code;       // in DI
    uint16_t error;      // of the write; 0: it wrote
    std::string printed;
  } cases[] = {
      {PrinterStatus::OffLine, CRITICAL_FAIL, CRITICAL_NOT_READY, ERROR_FAIL_I24, ""},
      {PrinterStatus::OutOfPaper, CRITICAL_FAIL, CRITICAL_OUT_OF_PAPER, ERROR_FAIL_I24, ""},
      {PrinterStatus::OffLine, CRITICAL_IGNORE, CRITICAL_NOT_READY, 0, ""},
      {PrinterStatus::OffLine, CRITICAL_RETRY, CRITICAL_NOT_READY, 0, "AB"},
  };
  for (const Case& c : cases) {
    // Set anew for each case, since the Retry handler switches the printer to Ready.
    machine->printer().set_status(c.status);
    seen = Seen{};
    std::string header_name;
    uint16_t error = 0xFFFF, count = 0;
    const auto& printed = machine->printer().bytes();
    // The printer keeps its output across cases, so only the bytes from this index on belong to
    // the present one.
    const size_t printed_before = printed.size();
    run_program([&](Process& p) {
      Cpu& cpu = p.machine().cpu();
      const FarPtr at = p.add_native("critical", [&, this](Cpu& h) {
        ++seen.calls;
        seen.ah = h.regs.ah();
        seen.di = h.regs.di;
        // For a device error BP:SI points to the device header, whose name field is 8 bytes at
        // offset 10, padded with blanks. FarPtr takes the offset first.
        header_name = machine->memory().read_string(FarPtr{uint16_t(h.regs.si + 10), h.regs.bp}.linear(), 8);
        if (c.answer == CRITICAL_RETRY) machine->printer().set_status(PrinterStatus::Ready);
        h.regs.set_al(c.answer);
        return NativeReturn::Iret;
      });
      cpu.regs.ds = at.segment;
      cpu.regs.dx = at.offset;
      cpu.regs.set_al(0x24);
      int21(cpu, 0x25);
      const FarPtr text = put_string(p, "AB");
      cpu.regs.bx = 4;  // the standard printer
      cpu.regs.cx = 2;
      cpu.regs.ds = text.segment;
      cpu.regs.dx = text.offset;
      const bool ok = int21(cpu, 0x40);
      error = ok ? 0 : cpu.regs.ax;
      count = ok ? cpu.regs.ax : 0;
    });
    const int answer = c.answer;
    EXPECT_EQ(error, c.error) << answer;
    // Ignore and Retry both report 2 bytes written; only the printed text tells them apart, ""
    // against "AB".
    if (c.error == 0) {
      EXPECT_EQ(count, 2) << answer;
    }
    EXPECT_EQ(std::string(printed.begin() + long(printed_before), printed.end()), c.printed)
        << answer;
    // How often the handler is asked during one write is left open; only that it was asked counts.
    EXPECT_GE(seen.calls, 1) << answer;
    EXPECT_EQ(seen.ah & (CRITICAL_NOT_DISK | CRITICAL_WRITE), CRITICAL_NOT_DISK | CRITICAL_WRITE);
    EXPECT_EQ(seen.di & 0xFF, c.code) << answer;
    EXPECT_EQ(header_name, "PRN     ");
  }
}

// Without a handler of the program's own, DOS asks on the console.
TEST_F(CriticalErrors, DefaultHandlerNamesThePrinterDevice) {
  machine->printer().set_status(PrinterStatus::OffLine);
  // The answer must be queued before the program runs, because the fake int 16h throws PowerOff
  // when a key is read from an empty queue. F fails the write, so int21 returns false.
  type_keys("F");
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    const FarPtr text = put_string(p, "A");
    cpu.regs.bx = 4;
    cpu.regs.cx = 1;
    cpu.regs.ds = text.segment;
    cpu.regs.dx = text.offset;
    EXPECT_FALSE(int21(cpu, 0x40));
  });
  EXPECT_NE(screen.find("Not ready error writing device PRN\r\nAbort, Retry, Ignore, Fail?"),
            std::string::npos)
      << screen;
}

}  // namespace
}  // namespace pc::dos::test
