// SPDX-License-Identifier: MIT
// Files made by a create: written aside, named at the close in one step,
// dropped when their making goes wrong; the host entries they may and may
// not replace.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "pc/bios/key_ring.h"
#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

using runtime::Runtime;

constexpr unsigned READ_WRITE = runtime::PERM_READ | runtime::PERM_WRITE;

struct Making : DosFixture {
  // Runs `body` with a run-time and a 512-byte far buffer.
  void with_runtime(std::function<void(Runtime&, FarPtr)> body) {
    run_program([&](Process& p) {
      Runtime rt(p.machine().cpu());
      body(rt, rt.far_alloc(512));
    });
  }
  // The host names of a folder, sorted.
  static std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static int make_file(Runtime& rt, FarPtr buf, const std::string& name, int bytes) {
    const int h = rt.creat(name, READ_WRITE, runtime::OPEN_BINARY);
    if (h < 0) return -1;
    const int written = rt.write(h, buf, uint16_t(bytes));
    return rt.close(h) == 0 ? written : -1;
  }
};

TEST_F(Making, TheNameHoldsTheOldFileUntilTheClose) {
  write_file(c_folder / "PAGE.PAG", "old");
  boot();
  with_runtime([&](Runtime& rt, FarPtr buf) {
    const int h = rt.creat("PAGE.PAG", READ_WRITE, runtime::OPEN_BINARY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(rt.write(h, buf, 10), 10);
    EXPECT_EQ(read_file(c_folder / "PAGE.PAG"), "old");
    const int reader = rt.open("PAGE.PAG", runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
    EXPECT_EQ(rt.read(reader, buf.plus(100), 100), 3) << "DOS still opens the old file";
    rt.close(reader);
    EXPECT_EQ(names_in(c_folder).size(), 2u) << "the new one lies aside";
    EXPECT_EQ(rt.close(h), 0);
  });
  EXPECT_EQ(fs::file_size(c_folder / "PAGE.PAG"), 10u);
  EXPECT_EQ(names_in(c_folder), std::vector<std::string>{"PAGE.PAG"});
}

// Whatever stops a making halfway, the name keeps what it held, and no
// other name is left that DOS lists.
TEST_F(Making, AMakingThatGoesWrongLeavesTheNameAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Runtime&, FarPtr, int handle)> spoil;
    bool closed_by_dos;  // the program ends: DOS closes the file
  } cases[] = {
      {"the disk is full", [](Runtime& rt, FarPtr buf, int h) { EXPECT_EQ(rt.write(h, buf, 200), -1); }, false},
      {"the name is deleted", [](Runtime& rt, FarPtr, int) { EXPECT_EQ(rt.unlink("A.TXT"), 0); }, false},
      {"Ctrl-C ends the program",
       [this](Runtime&, FarPtr, int) {
         // DOS looks into the BIOS's ring, then reads the key through int 16h.
         KeyRing(machine->memory()).push(0x2E03);
         keys.push_back(0x2E03);
         machine->cpu().regs.dx = 'x';
         int21(machine->cpu(), 0x02);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder small;
    write_file(small.path() / "A.TXT", "old data");
    DriveConfig d;
    d.letter = 'D';
    d.folder = small.path();
    d.capacity = 100;
    boot({d});
    run_program([&](Process& p) {
      Runtime rt(p.machine().cpu());
      const FarPtr buf = rt.far_alloc(512);
      rt.set_drive(3);
      const int h = rt.creat("A.TXT", READ_WRITE, runtime::OPEN_BINARY);
      ASSERT_GE(h, 0);
      EXPECT_EQ(rt.write(h, buf, 50), 50);
      c.spoil(rt, buf, h);
      if (c.closed_by_dos) ADD_FAILURE() << "the program went on";
      EXPECT_EQ(rt.close(h), 0);
    });
    EXPECT_EQ(read_file(small.path() / "A.TXT"), "old data");
    EXPECT_EQ(names_in(small.path()), std::vector<std::string>{"A.TXT"});
  }
}
}  // namespace
}  // namespace pc::dos::test
