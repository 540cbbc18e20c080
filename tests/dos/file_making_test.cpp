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
#include "tests/printer/file_size_limit.h"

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
  // DOS function `ah` on the names `a` and `b`: 0, or the DOS error.
  static uint16_t call(Process& p, uint8_t ah, const std::string& a, const std::string& b = "") {
    const auto [ok, ax] = name_call(p, ah, a, b);
    return ok ? 0 : ax;
  }
};

constexpr uint8_t CREATE = 0x3C, DELETE = 0x41, RENAME = 0x56, CREATE_NEW = 0x5B;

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
// The writes of a file being made are gathered before they reach the host;
// its own handle still reads back, seeks and sizes exactly what it wrote,
// wherever it wrote it.
TEST_F(Making, AFileBeingMadeReadsBackWhatItsHandleWrote) {
  boot();
  with_runtime([&](Runtime& rt, FarPtr buf) {
    const int h = rt.creat("NEW.DAT", READ_WRITE, runtime::OPEN_BINARY);
    ASSERT_GE(h, 0);
    for (int i = 0; i < 4; ++i) {
      machine->memory().fill(buf.linear(), 100, uint8_t('a' + i));
      EXPECT_EQ(rt.write(h, buf, 100), 100);
    }
    EXPECT_EQ(rt.lseek(h, 0, runtime::SEEK_FROM_END), 400);
    EXPECT_EQ(rt.lseek(h, 150, runtime::SEEK_FROM_START), 150);
    machine->memory().fill(buf.linear(), 10, 'X');
    EXPECT_EQ(rt.write(h, buf, 10), 10) << "a write inside what was written";
    EXPECT_EQ(rt.lseek(h, 140, runtime::SEEK_FROM_START), 140);
    EXPECT_EQ(rt.read(h, buf.plus(200), 40), 40);
    EXPECT_EQ(machine->memory().read_string(buf.plus(200).linear(), 40),
              std::string(10, 'b') + std::string(10, 'X') + std::string(20, 'b'));
    EXPECT_EQ(rt.close(h), 0);
  });
  std::string expected;
  for (char c : {'a', 'b', 'c', 'd'}) expected += std::string(100, c);
  expected.replace(150, 10, std::string(10, 'X'));
  EXPECT_EQ(read_file(c_folder / "NEW.DAT"), expected);
}

// A host write that fails (here the host's file size limit) after the
// program's writes were taken: the close reports the failure and the name
// keeps the old file whole.
TEST_F(Making, AHostFailureOfGatheredWritesFailsTheClose) {
  write_file(c_folder / "A.TXT", "old data");
  boot();
  with_runtime([&](Runtime& rt, FarPtr buf) {
    const printer::testing::FileSizeLimit limit(1000);
    const int h = rt.creat("A.TXT", READ_WRITE, runtime::OPEN_BINARY);
    ASSERT_GE(h, 0);
    for (int i = 0; i < 40; ++i) rt.write(h, buf, 50);
    EXPECT_EQ(rt.close(h), -1);
    EXPECT_EQ(rt.error_number(), EACCES);
  });
  EXPECT_EQ(read_file(c_folder / "A.TXT"), "old data");
  EXPECT_EQ(names_in(c_folder), std::vector<std::string>{"A.TXT"});
}

// Two host names that fold to one DOS name: DOS shows one of them, and
// every function acts on exactly that one, never on the other.
TEST_F(Making, OfHostNamesThatDifferByCaseOnlyTheOneDosShowsIsTouched) {
  struct Case {
    const char* what;
    uint8_t ah;
    const char* other;
    std::vector<std::string> after;  // host names afterwards
  } cases[] = {
      {"create over it", CREATE, "", {"A.PAG", "a.pag"}},
      {"rename it", RENAME, "B.PAG", {"B.PAG", "a.pag"}},
      {"delete it", DELETE, "", {"a.pag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(c_folder);
    write_file(c_folder / "A.PAG", "upper");
    write_file(c_folder / "a.pag", "lower");
    boot();
    run_program([&](Process& p) { EXPECT_EQ(call(p, c.ah, "a.pag", c.other), 0); });
    EXPECT_EQ(names_in(c_folder), c.after);
    EXPECT_EQ(read_file(c_folder / "a.pag"), "lower");
  }
}

// A link or a pipe that the host put in a drive's folder is not listed;
// no name DOS makes ever replaces it, whatever the case of its name.
TEST_F(Making, LinksAndPipesAreNeverReplaced) {
  TempFolder outside;
  write_file(outside.path() / "SECRET", "kept");
  struct Case {
    const char* what;
    uint8_t ah;
    const char* first;
    const char* second;
  } cases[] = {
      {"create over a link", CREATE, "LINK.PAG", ""},
      {"create over a pipe", CREATE, "pipe.pag", ""},
      {"create a new file over a link", CREATE_NEW, "link.pag", ""},
      {"rename onto a link", RENAME, "X.PAG", "LINK.PAG"},
      {"rename onto a pipe", RENAME, "X.PAG", "PIPE.PAG"},
  };
  write_file(c_folder / "X.PAG", "x");
  fs::create_symlink(outside.path() / "SECRET", c_folder / "link.pag");
  ASSERT_EQ(::mkfifo((c_folder / "PIPE.PAG").c_str(), 0644), 0);
  boot();
  run_program([&](Process& p) {
    for (const Case& c : cases) EXPECT_EQ(call(p, c.ah, c.first, c.second), ERROR_ACCESS_DENIED) << c.what;
  });
  EXPECT_TRUE(fs::is_symlink(c_folder / "link.pag"));
  EXPECT_TRUE(fs::is_fifo(c_folder / "PIPE.PAG"));
  EXPECT_EQ(read_file(outside.path() / "SECRET"), "kept");
  EXPECT_EQ(names_in(c_folder), (std::vector<std::string>{"PIPE.PAG", "X.PAG", "link.pag"}));
}

// Names DOS gives new files, and names being made, are never given twice.
TEST_F(Making, NamesBeingMadeAreTaken) {
  boot();
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    const auto unique = [&] {
      const FarPtr dir = put_string(p, std::string(20, '\0'), 0xC0);
      p.machine().memory().write_string(dir.linear(), "C:\\");
      cpu.regs.ds = dir.segment;
      cpu.regs.dx = dir.offset;
      cpu.regs.cx = 0;
      EXPECT_TRUE(int21(cpu, 0x5A));
      return p.machine().memory().read_string(dir.linear(), 20);
    };
    const std::string first = unique();
    EXPECT_NE(unique(), first) << "the first is not closed yet";
    const FarPtr name = put_string(p, first, 0xE0);
    cpu.regs.ds = name.segment;
    cpu.regs.dx = name.offset;
    EXPECT_FALSE(int21(cpu, CREATE_NEW));
    EXPECT_EQ(cpu.regs.ax, ERROR_FILE_EXISTS);
  });
}

// A host asks whether the PC has a file open before it renames or removes
// it: a file read, a file being made (under the name it will take), and
// neither once closed.
TEST_F(Making, TheHostSeesWhichFilesAreOpen) {
  write_file(c_folder / "OLD.PAG", "old");
  write_file(c_folder / "OTHER.PAG", "other");
  boot();
  const auto open_now = [&](const char* name) { return dos->is_open(c_folder / name); };
  with_runtime([&](Runtime& rt, FarPtr) {
    const int reader = rt.open("OLD.PAG", runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
    const int maker = rt.creat("NEW.PAG", READ_WRITE, runtime::OPEN_BINARY);
    ASSERT_GE(reader, 0);
    ASSERT_GE(maker, 0);
    EXPECT_TRUE(open_now("OLD.PAG")) << "read";
    EXPECT_TRUE(open_now("NEW.PAG")) << "being made, before it has its name";
    EXPECT_FALSE(open_now("OTHER.PAG"));
    EXPECT_FALSE(open_now("NONE.PAG"));
    rt.close(reader);
    rt.close(maker);
    EXPECT_FALSE(open_now("OLD.PAG"));
    EXPECT_FALSE(open_now("NEW.PAG"));
  });
}

// What a host process that died halfway through a making left behind is
// DOS's own: never shown or counted, and removed at the next making there.
TEST_F(Making, LeftoversOfADeadProcessAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string leftover = ".~vello-" + std::to_string(child) + "-0";
  write_file(c_folder / leftover, "half");
  boot();
  run_program([&](Process& p) {
    EXPECT_EQ(p.unshown_host_entries("*.*"), 0);
    EXPECT_EQ(call(p, CREATE, "NEW.TXT"), 0);
  });
  EXPECT_EQ(names_in(c_folder), std::vector<std::string>{"NEW.TXT"});
}

}  // namespace
}  // namespace pc::dos::test
