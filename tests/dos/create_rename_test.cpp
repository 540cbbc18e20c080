// SPDX-License-Identifier: MIT
// 56h rename, 5Ah create-unique and 5Bh create-new.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// Runs the DOS rename and create functions from inside a booted program, then checks the result on
// the host folder behind drive C. The constructor writes OLD.TXT, OTHER.TXT and an empty SUB
// before booting, so each test starts from the same drive. call goes through name_call, which
// closes the handle of a successful create, so no test here has to.
struct CreateRename : DosFixture {
  CreateRename() {
    write_file(c_folder / "OLD.TXT", "old");
    write_file(c_folder / "OTHER.TXT", "other");
    fs::create_directories(c_folder / "SUB");
    boot();
  }
  static std::pair<bool, uint16_t> call(Process& p, uint8_t ah, const std::string& name,
                                        const std::string& second = "") {
    return name_call(p, ah, name, second);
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
    // DOS writes the made-up name behind the directory in the caller's own buffer, which name_call
    // places at PSP:80h. Read it before the next call, which overwrites the buffer; 64 bytes reach
    // just up to the second name at PSP:C0h.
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
    // The refused renames come first, while OLD.TXT still exists; the last one also shows that a
    // rename may cross directories.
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
