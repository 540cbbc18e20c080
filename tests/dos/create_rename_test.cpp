// SPDX-License-Identifier: MIT
// 56h rename, 5Ah create-unique and 5Bh create-new.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

struct CreateRename : DosFixture {
  CreateRename() {
    write_file(c_folder / "OLD.TXT", "old");
    write_file(c_folder / "OTHER.TXT", "other");
    fs::create_directories(c_folder / "SUB");
    boot();
  }
  // The function with DS:DX on `name` (and ES:DI on `second`); AX after it.
  static std::pair<bool, uint16_t> call(Process& p, uint8_t ah, const std::string& name,
                                        const std::string& second = "") {
    Cpu& cpu = p.machine().cpu();
    const FarPtr first = put_string(p, name, 0x80);
    const FarPtr other = put_string(p, second, 0xC0);
    cpu.regs.ds = first.segment;
    cpu.regs.dx = first.offset;
    cpu.regs.es = other.segment;
    cpu.regs.di = other.offset;
    cpu.regs.cx = 0;
    const bool ok = int21(cpu, ah);
    if (ok && (ah == 0x5A || ah == 0x5B)) {
      cpu.regs.bx = cpu.regs.ax;
      const uint16_t handle = cpu.regs.ax;
      int21(cpu, 0x3E);
      cpu.regs.ax = handle;
    }
    return {ok, cpu.regs.ax};
  }
};

TEST_F(CreateRename, CreateNewOnlyMakesFreeNames) {
  run_program([&](Process& p) {
    EXPECT_EQ(call(p, 0x5B, "OLD.TXT"), std::make_pair(false, uint16_t(ERROR_FILE_EXISTS)));
    EXPECT_TRUE(call(p, 0x5B, "NEW.TXT").first);
  });
  EXPECT_EQ(read_file(c_folder / "OLD.TXT"), "old");
  EXPECT_TRUE(fs::exists(c_folder / "NEW.TXT"));
}

TEST_F(CreateRename, CreateUniqueAppendsAFreshNameToTheDirectory) {
  std::string first, second, root;
  run_program([&](Process& p) {
    const auto made = [&p] { return p.machine().memory().read_string(FarPtr{0x80, p.psp()}.linear(), 64); };
    ASSERT_TRUE(call(p, 0x5A, "SUB\\").first);
    first = made();
    ASSERT_TRUE(call(p, 0x5A, "SUB\\").first);
    second = made();
    ASSERT_TRUE(call(p, 0x5A, "").first);
    root = made();
    EXPECT_EQ(call(p, 0x5A, "SUB").second, ERROR_PATH_NOT_FOUND) << "no separator at the end";
  });
  ASSERT_EQ(first.substr(0, 4), "SUB\\");
  ASSERT_EQ(second.substr(0, 4), "SUB\\");
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(c_folder / "SUB" / first.substr(4)));
  EXPECT_TRUE(fs::exists(c_folder / "SUB" / second.substr(4)));
  EXPECT_TRUE(fs::exists(c_folder / root));
}

TEST_F(CreateRename, RenameMovesAFileToAFreeName) {
  run_program([&](Process& p) {
    EXPECT_EQ(call(p, 0x56, "OLD.TXT", "OTHER.TXT").second, ERROR_ACCESS_DENIED) << "the new name is taken";
    EXPECT_EQ(call(p, 0x56, "NONE.TXT", "X.TXT").second, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(call(p, 0x56, "SUB", "X").second, ERROR_ACCESS_DENIED) << "no directory";
    EXPECT_TRUE(call(p, 0x56, "OLD.TXT", "SUB\\MOVED.TXT").first);
  });
  EXPECT_FALSE(fs::exists(c_folder / "OLD.TXT"));
  EXPECT_EQ(read_file(c_folder / "SUB" / "MOVED.TXT"), "old");
  EXPECT_EQ(read_file(c_folder / "OTHER.TXT"), "other");
}

}  // namespace
}  // namespace pc::dos::test
