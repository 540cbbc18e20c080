// SPDX-License-Identifier: MIT
// File functions through the run-time: the main paths, errno for each
// failure, read-only files, a full disk, text mode.

#include <cerrno>
#include <fstream>

#include "pc/dos/read_ahead.h"
#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

using runtime::Runtime;

// The tests boot an emulated DOS over temporary host folders and run lambdas as programs inside
// it, which call the file functions through `Runtime`. A boot has to come before the first
// program; two tests boot with the 100-byte drive D instead of the plain setup. File data passes
// through a far buffer in emulated memory, and `put` and `get` carry bytes between that buffer and
// host strings. After the program has ended, many tests look at the host folder directly, so that
// both DOS's answers and the real files are checked.
struct Files : DosFixture {
  TempFolder small;
  // Boots with a drive D of 100 bytes that holds OLD.BIN, 60 of them.
  void boot_small_drive() {
    // With 60 bytes used of a capacity of 100, 40 are free; the full-disk tests count on these
    // figures.
    write_file(small.path() / "OLD.BIN", std::string(60, 'o'));
    DriveConfig d;
    d.letter = 'D';
    d.folder = small.path();
    d.capacity = 100;
    boot({d});
  }
  // Runs `body` with a run-time and a 512-byte far buffer.
  int with_runtime(std::function<void(Runtime&, FarPtr, Memory&)> body) {
    return run_program([&](Process& p) {
      Runtime rt(p.machine().cpu());
      const FarPtr buffer = rt.far_alloc(512);
      // A fatal assertion inside `body` returns only from `body`, so the checks a test makes after
      // `with_runtime` still run.
      body(rt, buffer, p.machine().memory());
    });
  }
  static void put(Memory& m, FarPtr at, const std::string& s) {
    // No closing zero is written, so the length has to go with the call that uses the buffer.
    for (size_t i = 0; i < s.size(); ++i) m.write8(at.plus(int32_t(i)), uint8_t(s[i]));
  }
  static std::string get(Memory& m, FarPtr at, int n) {
    std::string s;
    // Exactly n bytes are taken, zeros included. An n of -1 from a failed read gives an empty
    // string.
    for (int i = 0; i < n; ++i) s.push_back(char(m.read8(at.plus(i))));
    return s;
  }
};

TEST_F(Files, WriteSeekReadRoundTrip) {
  boot();
  with_runtime([](Runtime& rt, FarPtr buf, Memory& m) {
    const int h = rt.open("DATA.BIN", runtime::OPEN_RDWR | runtime::OPEN_CREAT | runtime::OPEN_BINARY);
    ASSERT_GE(h, 5) << "after the five standard handles";
    put(m, buf, "0123456789");
    EXPECT_EQ(rt.write(h, buf, 10), 10);
    EXPECT_EQ(rt.lseek(h, 4, runtime::SEEK_FROM_START), 4);
    // From position 4 of 10 bytes only 6 remain, though 100 are asked for.
    EXPECT_EQ(rt.read(h, buf, 100), 6) << "a read stops at the end of the file";
    EXPECT_EQ(get(m, buf, 6), "456789");
    // The end of the file is 0 and not -1, which is kept for errors.
    EXPECT_EQ(rt.read(h, buf, 100), 0);
    // The result counts from the start whatever the origin: 10 - 3 = 7.
    EXPECT_EQ(rt.lseek(h, -3, runtime::SEEK_FROM_END), 7);
    EXPECT_EQ(rt.close(h), 0);
  });
  EXPECT_EQ(read_file(c_folder / "DATA.BIN"), "0123456789");
}

// A file open for reading is read ahead of the program; what it reads is
// still the file as it is: at once after a write through another handle,
// and after a while when a host program changed it in place.
TEST_F(Files, ReadsSeeTheFileAsItIsNow) {
  // Both changes put XY over bytes 5 and 6 and leave the length at 10, so one expected text serves
  // both cases.
  struct Case {
    const char* what;
    std::function<void(Runtime&, FarPtr, Memory&)> change;
  } cases[] = {
      {"another handle writes",
       [](Runtime& rt, FarPtr buf, Memory& m) {
         const int writer = rt.open("DATA.BIN", runtime::OPEN_RDWR | runtime::OPEN_BINARY);
         EXPECT_EQ(rt.lseek(writer, 5, runtime::SEEK_FROM_START), 5);
         put(m, buf, "XY");
         EXPECT_EQ(rt.write(writer, buf, 2), 2);
         EXPECT_EQ(rt.close(writer), 0);
       }},
      {"the host writes and time passes",
       [this](Runtime&, FarPtr, Memory&) {
         // Opening with both in and out changes the file in place; out alone would empty it first.
         std::fstream host(c_folder / "DATA.BIN", std::ios::in | std::ios::out | std::ios::binary);
         host.seekp(5);
         host << "XY";
         // Closing flushes the stream, so the bytes are in the host file before the clock moves
         // on.
         host.close();
         // The clock is virtual, so the life of read-ahead data passes without waiting. Before
         // that time is over the reader may still get the old bytes.
         dynamic_cast<VirtualClock&>(machine->clock()).advance(ReadAhead::LIFE_US);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is written again for each case, because the case before left XY in it.
    write_file(c_folder / "DATA.BIN", "0123456789");
    boot();
    with_runtime([&](Runtime& rt, FarPtr buf, Memory& m) {
      const int reader = rt.open("DATA.BIN", runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
      // This read comes before the change so that bytes 5 and 6 may already have been fetched
      // ahead when they are overwritten.
      EXPECT_EQ(rt.read(reader, buf, 2), 2);
      c.change(rt, buf, m);
      // The reader still stands at 2 whatever the writer's handle did, so 10 - 2 = 8 bytes follow.
      EXPECT_EQ(rt.read(reader, buf, 100), 8);
      EXPECT_EQ(get(m, buf, 8), "234XY789");
      EXPECT_EQ(rt.close(reader), 0);
    });
  }
}

TEST_F(Files, FailuresSetErrno) {
  write_file(c_folder / "THERE.TXT", "x");
  fs::create_directory(c_folder / "ADIR");
  boot();
  with_runtime([](Runtime& rt, FarPtr buf, Memory&) {
    struct Case {
      const char* what;
      std::function<int()> call;
      int expected;
    } cases[] = {
        {"open a missing file", [&] { return rt.open("MISSING.TXT", runtime::OPEN_RDONLY); }, ENOENT},
        {"open in a missing folder", [&] { return rt.open("NOPE\\X.TXT", runtime::OPEN_RDONLY); }, ENOENT},
        {"create over a folder", [&] { return rt.creat("ADIR"); }, EACCES},
        {"exclusive create of an existing file",
         [&] { return rt.open("THERE.TXT", runtime::OPEN_CREAT | runtime::OPEN_EXCL | runtime::OPEN_RDWR); },
         EEXIST},
        {"close a handle never opened", [&] { return rt.close(17); }, EBADF},
        {"read a closed handle", [&] { return rt.read(19, buf, 1); }, EBADF},
        {"unlink a missing file", [&] { return rt.unlink("MISSING.TXT"); }, ENOENT},
        {"unlink a folder", [&] { return rt.unlink("ADIR"); }, EACCES},
        {"chdir to a file", [&] { return rt.chdir("THERE.TXT"); }, ENOENT},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(c.call(), -1) << c.what;
      // The error number is read right after the call it belongs to, before another call can
      // replace it.
      EXPECT_EQ(rt.error_number(), c.expected) << c.what;
    }
    const int t = rt.open("THERE.TXT", runtime::OPEN_RDONLY);
    EXPECT_EQ(rt.lseek(t, -5, runtime::SEEK_FROM_CURRENT), -1) << "seek before the start";
    EXPECT_EQ(rt.error_number(), EINVAL);
    // A seek by 0 from the current place moves nothing and returns the position, so it shows that
    // the refused seek left it at 0.
    EXPECT_EQ(rt.lseek(t, 0, runtime::SEEK_FROM_CURRENT), 0) << "the position is kept";
    rt.close(t);
    // Write to a handle opened for reading, read from one opened for writing.
    const int r = rt.open("THERE.TXT", runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
    // The file itself may be written; it is the mode the handle was opened with that refuses.
    EXPECT_EQ(rt.write(r, buf, 1), -1);
    EXPECT_EQ(rt.error_number(), EACCES);
    const int w = rt.open("THERE.TXT", runtime::OPEN_WRONLY | runtime::OPEN_BINARY);
    EXPECT_EQ(rt.read(w, buf, 1), -1);
    EXPECT_EQ(rt.error_number(), EACCES);
  });
}

TEST_F(Files, TooManyOpenFilesIsEmfile) {
  write_file(c_folder / "ONE.TXT", "1");
  boot();
  with_runtime([](Runtime& rt, FarPtr, Memory&) {
    int opened = 0;
    while (rt.open("ONE.TXT", runtime::OPEN_RDONLY) >= 0) ++opened;
    EXPECT_EQ(rt.error_number(), EMFILE);
    // The loop ends at the first failure, which is not counted: 20 - 5 = 15 opens succeed, each
    // with a handle of its own though the file is the same.
    EXPECT_EQ(opened, PSP_HANDLE_SLOTS - 5) << "20 handles, five standard ones";
  });
}

TEST_F(Files, ProgramEndClosesItsFiles) {
  write_file(c_folder / "ONE.TXT", "1");
  boot();
  // Each run takes all 15 handles that the standard ones leave and closes none. Files still held
  // after a program's end would add up over the runs, to 45 by the last.
  for (int run = 0; run < 3; ++run)
    with_runtime([](Runtime& rt, FarPtr, Memory&) {
      for (int i = 0; i < 15; ++i) ASSERT_GE(rt.open("ONE.TXT", runtime::OPEN_RDONLY), 0);
    });
}

// The read-only attribute is the owner write bit, and DOS refuses writes
// itself: this holds when the tests run as root, who could write anyway.
TEST_F(Files, ReadOnlyFilesAreRefusedByDos) {
  write_file(c_folder / "LOCKED.TXT", "keep");
  boot();
  with_runtime([](Runtime& rt, FarPtr buf, Memory&) {
    ASSERT_EQ(rt.set_attributes("LOCKED.TXT", runtime::ATTR_READ_ONLY), 0);
    unsigned attributes = 0;
    ASSERT_EQ(rt.get_attributes("LOCKED.TXT", attributes), 0);
    // The archive attribute is reported as well, though only read-only was set.
    EXPECT_EQ(attributes, runtime::ATTR_READ_ONLY | runtime::ATTR_ARCHIVE);
    struct Case {
      const char* what;
      std::function<int()> call;
    } cases[] = {
        {"open for writing", [&] { return rt.open("LOCKED.TXT", runtime::OPEN_WRONLY); }},
        {"open for reading and writing", [&] { return rt.open("LOCKED.TXT", runtime::OPEN_RDWR); }},
        {"create (truncate)", [&] { return rt.creat("LOCKED.TXT"); }},
        {"truncating open",
         [&] { return rt.open("LOCKED.TXT", runtime::OPEN_WRONLY | runtime::OPEN_TRUNC); }},
        {"unlink", [&] { return rt.unlink("LOCKED.TXT"); }},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(c.call(), -1) << c.what;
      EXPECT_EQ(rt.error_number(), EACCES) << c.what;
    }
    const int h = rt.open("LOCKED.TXT", runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
    // The 4 bytes of "keep" are all there, so the refused create and the refused truncating open
    // did not cut the file before failing.
    EXPECT_EQ(rt.read(h, buf, 10), 4) << "reading is allowed";
    rt.close(h);
    // Clearing the attributes must make the file deletable again; the same unlink failed above.
    ASSERT_EQ(rt.set_attributes("LOCKED.TXT", 0), 0);
    EXPECT_EQ(rt.unlink("LOCKED.TXT"), 0) << "unlocked again";
  });
  EXPECT_FALSE(fs::exists(c_folder / "LOCKED.TXT"));
}

// Creating with the read-only attribute, a new file or over an existing
// one (which 3Ch makes anew), leaves no owner write bit.
TEST_F(Files, CreatingReadOnlyLeavesNoOwnerWriteBit) {
  write_file(c_folder / "OLD.TXT", "old contents");
  boot();
  for (const char* name : {"NEW.TXT", "OLD.TXT"}) {
    with_runtime([&](Runtime& rt, FarPtr buf, Memory&) {
      // Leaving out the write permission is what asks for the read-only attribute.
      const int h = rt.creat(name, runtime::PERM_READ, runtime::OPEN_BINARY);
      ASSERT_GE(h, 0) << name;
      // Only the count matters here; the buffer was never filled. The attribute applies to later
      // opens, not to the handle that made the file.
      EXPECT_EQ(rt.write(h, buf, 3), 3) << "the creating handle may write";
      rt.close(h);
    });
    const auto perms = fs::status(c_folder / name).permissions();
    EXPECT_EQ(perms & fs::perms::owner_write, fs::perms::none) << name;
    // OLD.TXT held 12 bytes, so a size of 3 shows that it was made anew and not written over from
    // the start.
    EXPECT_EQ(fs::file_size(c_folder / name), 3u) << name;
  }
}

TEST_F(Files, ReadOnlyDriveRefusesWritesWithoutCriticalError) {
  TempFolder fonts;
  write_file(fonts.path() / "ROMAN.VEC", "font");
  DriveConfig f;
  f.letter = 'F';
  f.folder = fonts.path();
  // Only the drive is marked; the host folder and its file keep their normal permissions, so the
  // refusals below come from the drive setting.
  f.read_only = true;
  boot({f});
  with_runtime([](Runtime& rt, FarPtr, Memory&) {
    unsigned attributes = 0;
    ASSERT_EQ(rt.get_attributes("F:\\ROMAN.VEC", attributes), 0);
    // The attribute shows up although nobody set it on the file: it follows from the drive.
    EXPECT_EQ(attributes & runtime::ATTR_READ_ONLY, runtime::ATTR_READ_ONLY);
    EXPECT_EQ(rt.creat("F:\\NEW.TXT"), -1);
    EXPECT_EQ(rt.error_number(), EACCES);
    EXPECT_EQ(rt.unlink("F:\\ROMAN.VEC"), -1);
    EXPECT_GE(rt.open("F:\\ROMAN.VEC", runtime::OPEN_RDONLY), 0);
  });
  EXPECT_TRUE(fs::exists(fonts.path() / "ROMAN.VEC"));
}

TEST_F(Files, FullDiskGivesShortWriteAndEnospc) {
  boot_small_drive();
  run_program([](Process& p) {
    Cpu& cpu = p.machine().cpu();
    Runtime rt(cpu);
    const FarPtr buf = rt.far_alloc(100);
    const int h = rt.creat("D:\\NEW.BIN", runtime::PERM_READ | runtime::PERM_WRITE,
                           runtime::OPEN_BINARY);
    ASSERT_GE(h, 0);
    // DOS itself: 40 bytes of room, 50 asked for; the count comes back
    // short and the carry stays clear.
    cpu.regs.bx = uint16_t(h);
    // The registers are loaded by hand because the run-time's `write` would hide the short count:
    // BX is the handle, CX the length, DS:DX the data.
    cpu.regs.cx = 50;
    cpu.regs.ds = buf.segment;
    cpu.regs.dx = buf.offset;
    ASSERT_TRUE(int21(cpu, 0x40));
    EXPECT_EQ(cpu.regs.ax, 40);
    // The run-time turns a short write into ENOSPC.
    EXPECT_EQ(rt.write(h, buf, 1), -1);
    // The 40 bytes just written filled the drive, so not even one more fits.
    EXPECT_EQ(rt.error_number(), ENOSPC);
    EXPECT_EQ(rt.close(h), 0);
    // A file whose writing ran out of room is dropped at the close, and its 40 bytes are given
    // back with it.
    EXPECT_EQ(rt.open("D:\\NEW.BIN", runtime::OPEN_RDONLY), -1) << "no half-written file";
    EXPECT_EQ(rt.unlink("D:\\OLD.BIN"), 0);
    const int again = rt.creat("D:\\NEW.BIN", runtime::PERM_READ | runtime::PERM_WRITE, runtime::OPEN_BINARY);
    // With both files gone all 100 bytes are free. Were the dropped file's 40 still counted, only
    // 60 would be left and 90 would not fit.
    EXPECT_EQ(rt.write(again, buf, 90), 90) << "deleting made room";
    rt.close(again);
  });
  EXPECT_EQ(fs::file_size(small.path() / "NEW.BIN"), 90u);
}

// A file made over an old one may take the old one's room, as it would
// after DOS had cut the old one off; no more than that.
TEST_F(Files, AReplacedFilesRoomIsFreeForItsReplacement) {
  boot_small_drive();
  with_runtime([](Runtime& rt, FarPtr buf, Memory&) {
    // Returns the result of each write in order, -1 for one that failed. The handle is closed
    // before the return, so the next call starts from a finished file.
    const auto make = [&](const char* name, std::initializer_list<uint16_t> writes) {
      const int h = rt.creat(name, runtime::PERM_READ | runtime::PERM_WRITE, runtime::OPEN_BINARY);
      std::vector<int> done;
      for (const uint16_t n : writes) done.push_back(rt.write(h, buf, n));
      rt.close(h);
      return done;
    };
    EXPECT_EQ(make("D:\\OLD.BIN", {70, 30}), (std::vector<int>{70, 30})) << "40 free and 60 its own";
    EXPECT_EQ(make("D:\\MORE.BIN", {1}), std::vector<int>{-1}) << "the old file's room is taken now";
    // The old file now has 100 bytes and nothing is free, so its replacement may grow to exactly
    // 100 and the next byte is refused.
    EXPECT_EQ(make("D:\\OLD.BIN", {100, 1}), (std::vector<int>{100, -1}));
  });
  EXPECT_EQ(fs::file_size(small.path() / "OLD.BIN"), 100u) << "the first replacement, whole";
  EXPECT_FALSE(fs::exists(small.path() / "MORE.BIN"));
}

TEST_F(Files, TextModeReadsAndWrites) {
  // The literal is split after \x1A because the hex escape would otherwise swallow the "a" and "f"
  // of "after".
  write_file(c_folder / "TEXT.TXT", std::string("one\r\ntwo\rthree\r\n\x1A" "after"));
  boot();
  with_runtime([](Runtime& rt, FarPtr buf, Memory& m) {
    const int h = rt.open("TEXT.TXT", runtime::OPEN_RDONLY);
    std::string text;
    // Small reads so that a CR falls at the end of a piece.
    for (int n; (n = rt.read(h, buf, 4)) > 0;) text += get(m, buf, n);
    // A CR goes only when an LF follows it, so the lone one after "two" stays. The first piece of
    // the file, "one" and its CR, has the LF in the next piece. Nothing after Ctrl-Z arrives.
    EXPECT_EQ(text, "one\ntwo\rthree\n");
    EXPECT_EQ(rt.read(h, buf, 10), 0) << "Ctrl-Z stays the end";
    rt.close(h);
    const int w = rt.creat("OUT.TXT");
    put(m, buf, "a\nb\n");
    // The count is of the program's bytes: 4 are reported while 6 reach the file, as each LF gains
    // a CR.
    EXPECT_EQ(rt.write(w, buf, 4), 4);
    rt.close(w);
  });
  EXPECT_EQ(read_file(c_folder / "OUT.TXT"), "a\r\nb\r\n");
}

TEST_F(Files, StandardOutputGoesToTheConsole) {
  boot();
  with_runtime([](Runtime& rt, FarPtr, Memory&) { EXPECT_EQ(rt.print("hi\n"), 3); });
  EXPECT_NE(screen.find("hi\r\n"), std::string::npos);
  EXPECT_EQ(screen, echo) << "every console byte is echoed";
}

TEST_F(Files, PrinterDeviceReachesTheBios) {
  boot();
  with_runtime([](Runtime& rt, FarPtr, Memory&) {
    const int h = rt.open("PRN", runtime::OPEN_WRONLY | runtime::OPEN_BINARY);
    ASSERT_GE(h, 0);
    // Split for the same reason as above: A is a hex digit and would join the escape.
    EXPECT_EQ(rt.write(h, "\x1b" "A"), 2);
    rt.close(h);
  });
  EXPECT_EQ(machine->printer().bytes(), (std::vector<uint8_t>{0x1B, 'A'}));
  // The name is taken as the device, so no host file called PRN may appear.
  EXPECT_FALSE(fs::exists(c_folder / "PRN"));
}

}  // namespace
}  // namespace pc::dos::test
