// SPDX-License-Identifier: MIT
// Drives, current directories, the directory search and the APPEND folders.

#include <cerrno>

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

using runtime::Runtime;

// Checks what programs see of the drives through the run-time library: searches, current
// directories and files found by way of APPEND. Each test lays out host folders first, boots with
// the drives it needs and then makes its calls inside run_program. find_all collects a whole
// search so that the results can be compared as one list.
struct Directories : DosFixture {
  std::vector<runtime::FindEntry> find_all(Runtime& rt, Memory& m, const std::string& pattern,
                                           unsigned attributes) {
    // The search keeps its place in this record, so find_next needs the same one that find_first
    // filled. Any nonzero result ends the loop, so a failed search gives an empty list just as one
    // without matches does.
    const FarPtr record = rt.far_alloc(runtime::FIND_RECORD_BYTES);
    std::vector<runtime::FindEntry> out;
    for (int r = rt.find_first(pattern, attributes, record); r == 0; r = rt.find_next(record))
      out.push_back(runtime::read_find_record(m, record));
    rt.far_free(record);
    return out;
  }
  static std::vector<std::string> names(const std::vector<runtime::FindEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
  }
};

TEST_F(Directories, SearchListsEightThreeNamesWithTheirRecords) {
  write_file(c_folder / "page.pag", std::string(1234, 'x'));
  write_file(c_folder / "B.PAG", "");
  write_file(c_folder / "readme.txt", "r");
  write_file(c_folder / "a_long_name.pag", "hidden from DOS");
  write_file(c_folder / ".hidden", "");
  write_file(c_folder / "SUB" / "INNER.PAG", "i");
  // Taking away the owner's write permission is what makes B.PAG show the read-only attribute
  // below.
  fs::permissions(c_folder / "B.PAG", fs::perms::owner_write, fs::perm_options::remove);
  boot();
  run_program([&](Process& p) {
    Runtime rt(p.machine().cpu());
    Memory& m = p.machine().memory();
    struct Case {
      const char* pattern;
      unsigned attributes;
      std::vector<std::string> names;
    } cases[] = {
        {"*.PAG", 0, {"B.PAG", "PAGE.PAG"}},
        {"*.*", 0, {"B.PAG", "PAGE.PAG", "README.TXT"}},
        {"*.*", runtime::ATTR_DIRECTORY, {"B.PAG", "PAGE.PAG", "README.TXT", "SUB"}},
        {"SUB\\*.*", runtime::ATTR_DIRECTORY, {".", "..", "INNER.PAG"}},
        {"?.PAG", 0, {"B.PAG"}},
        {"*.XYZ", 0, {}},
        {"*.*", runtime::ATTR_VOLUME, {}},
    };
    // ATTR_DIRECTORY adds directories to the ordinary files instead of selecting them alone, and
    // "." and ".." appear in SUB but not in the root. The names come in sorted order, which the
    // indexes into entries below rely on: 0 is B.PAG, 1 PAGE.PAG, 3 SUB.
    for (const Case& c : cases) EXPECT_EQ(names(find_all(rt, m, c.pattern, c.attributes)), c.names) << c.pattern;
    const auto entries = find_all(rt, m, "*.*", runtime::ATTR_DIRECTORY);
    EXPECT_EQ(entries[0].attribute, runtime::ATTR_ARCHIVE | runtime::ATTR_READ_ONLY);
    EXPECT_EQ(entries[1].size, 1234u);
    EXPECT_EQ(entries[1].attribute, runtime::ATTR_ARCHIVE);
    EXPECT_EQ(entries[3].attribute, runtime::ATTR_DIRECTORY);
    // The year sits above bit 8 and counts from 1980, so 20 stands for 2000.
    EXPECT_GE(entries[1].date >> 9, 20) << "a year after 2000";
    const FarPtr record = rt.far_alloc(runtime::FIND_RECORD_BYTES);
    EXPECT_EQ(rt.find_first("*.XYZ", 0, record), ERROR_NO_MORE_FILES) << "as DOS 3 answers";
    EXPECT_EQ(rt.error_number(), ENOENT);
    EXPECT_EQ(rt.find_first("NOPE\\*.*", 0, record), ERROR_PATH_NOT_FOUND);
    // Two files match, B.PAG and PAGE.PAG, so the second find_next is the one that runs out.
    EXPECT_EQ(rt.find_first("*.PAG", 0, record), 0);
    EXPECT_EQ(rt.find_next(record), 0);
    EXPECT_EQ(rt.find_next(record), ERROR_NO_MORE_FILES);
  });
}

TEST_F(Directories, CurrentDirectoryPerDriveAndItsLimit) {
  fs::create_directories(c_folder / "ONE" / "TWO");
  TempFolder d_folder;
  fs::create_directories(d_folder.path() / "DEEP");
  DriveConfig d;
  d.letter = 'D';
  d.folder = d_folder.path();
  boot({d});
  run_program([&](Process& p) {
    Runtime rt(p.machine().cpu());
    struct Case {
      const char* path;
      int result;
      const char* cwd;  // of the current drive afterwards
    } cases[] = {
        {"one", 0, "C:\\ONE"},
        {"TWO", 0, "C:\\ONE\\TWO"},
        {"..", 0, "C:\\ONE"},
        {"\\ONE\\TWO\\..\\..", 0, "C:\\"},
        {"..", -1, "C:\\"},
        {"MISSING", -1, "C:\\"},
        {"", -1, "C:\\"},
        {"D:\\DEEP", 0, "C:\\"},  // another drive's directory
        {"C:ONE\\TWO\\", 0, "C:\\ONE\\TWO"},
    };
    // The cases build on each other: each starts in the directory the one before left, and a
    // failed chdir must leave it unchanged. Their order matters.
    for (const Case& c : cases) {
      EXPECT_EQ(rt.chdir(c.path), c.result) << c.path;
      EXPECT_EQ(rt.getcwd(64).value_or("?"), c.cwd) << c.path;
    }
    EXPECT_FALSE(rt.getcwd(10)) << "C:\\ONE\\TWO needs 11 bytes with its NUL";
    EXPECT_EQ(rt.error_number(), ERANGE);
    EXPECT_TRUE(rt.getcwd(11));
    // Drives count from 0 for A, so 3 is D. Its directory was set by the "D:\\DEEP" case while C
    // stayed current, which shows that each drive keeps its own.
    EXPECT_EQ(rt.set_drive(3), 5);
    EXPECT_EQ(rt.getcwd(64).value_or("?"), "D:\\DEEP");
    rt.set_drive(16);
    EXPECT_EQ(rt.get_drive(), 3) << "a drive that does not exist is not selected";
  });
}

TEST_F(Directories, AppendFindsShippedFilesFromAnEmptyFolder) {
  TempFolder fonts;
  write_file(fonts.path() / "ROMAN.VEC", "vec");
  DriveConfig f;
  f.letter = 'F';
  f.folder = fonts.path();
  f.read_only = true;
  write_file(c_folder / "LOCAL.FNT", "local");
  boot({f}, {"F:\\"});
  run_program([&](Process& p) {
    Runtime rt(p.machine().cpu());
    const FarPtr buf = rt.far_alloc(16);
    // Drive C has no ROMAN.VEC, so the open can only succeed through the appended F:\\. The 3
    // bytes read are the "vec" stored there.
    const int h = rt.open("roman.vec", runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(rt.read(h, buf, 16), 3);
    // Naming a drive, even the current one, turns the APPEND search off.
    EXPECT_EQ(rt.open("C:ROMAN.VEC", runtime::OPEN_RDONLY), -1) << "only plain names";
    EXPECT_EQ(rt.open("MISSING.VEC", runtime::OPEN_RDONLY), -1);
    EXPECT_EQ(rt.error_number(), ENOENT);
  });
}

}  // namespace
}  // namespace pc::dos::test
