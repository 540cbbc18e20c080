// SPDX-License-Identifier: MIT
// COPY at the prompt: joins in text and binary, devices as sources and
// targets, patterns as targets, and what is left when a copy fails.

#include <chrono>
#include <ctime>

#include "pc/bios/key_ring.h"
#include "pc/command/copy_line.h"
#include "tests/dos/prompt_fixture.h"

namespace pc::dos::test {
namespace {

using command::CopyMode;

// A switch holds for the name before it and all names after it.
TEST(CopyLine, SourcesTargetAndSwitches) {
  const auto line = command::parse_copy_line("A.TXT/B + B.TXT+C.TXT /A D.TXT");
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.sources.size(), 3u);
  EXPECT_TRUE(line.joined);
  EXPECT_EQ(line.sources[0].mode, CopyMode::Binary);
  EXPECT_EQ(line.sources[1].mode, CopyMode::Binary);
  EXPECT_EQ(line.sources[2].mode, CopyMode::Text);
  ASSERT_TRUE(line.target);
  EXPECT_EQ(line.target->path, "D.TXT");
  EXPECT_EQ(line.target->mode, CopyMode::Text);

  const auto device = command::parse_copy_line("CON: A:");
  EXPECT_EQ(device.sources[0].path, "CON");
  EXPECT_EQ(device.target->path, "A:") << "a drive keeps its colon";
  EXPECT_FALSE(device.joined);

  const struct {
    const char *text, *error;
  } errors[] = {{"", "Required parameter missing\n"},
                {"A B C", "Too many parameters\n"},
                {"A B /X", "Invalid switch - /X\n"}};
  for (const auto& e : errors) EXPECT_EQ(command::parse_copy_line(e.text).error, e.error) << e.text;
}

struct Copy : Prompt {
  const std::string one =
      "one\r\n\x1a"
      "after";  // text up to its Ctrl-Z
  const std::string two = "two\r\n";
  void write_sources() {
    write_file(c_folder / "ONE.TXT", one);
    write_file(c_folder / "TWO.TXT", two);
  }
};

// Text copies end each source at its Ctrl-Z and add one at the end; binary
// copies take whole files; joins are text copies unless told otherwise.
TEST_F(Copy, TextAndBinaryJoins) {
  const struct {
    const char* line;
    const char* target;
    std::string expected;
  } cases[] = {
      {"COPY ONE.TXT+TWO.TXT ALL.TXT", "ALL.TXT", "one\r\ntwo\r\n\x1a"},
      {"COPY ONE.TXT + TWO.TXT/B ALL.TXT", "ALL.TXT", "one\r\ntwo\r\n"},
      {"COPY /B ONE.TXT+TWO.TXT ALL.TXT", "ALL.TXT", one + two},
      {"COPY ONE.TXT+TWO.TXT", "ONE.TXT", "one\r\ntwo\r\n\x1a"},
      {"COPY /B TWO.TXT+ONE.TXT", "TWO.TXT", two + one},
      {"COPY O*.TXT+T*.TXT ALL.TXT", "ALL.TXT", "one\r\ntwo\r\n\x1a"},
      {"COPY ONE.TXT COPY.TXT", "COPY.TXT", one},
      {"COPY ONE.TXT/A COPY.TXT", "COPY.TXT", "one\r\n\x1a"},
      {"COPY ONE.TXT/A COPY.TXT/B", "COPY.TXT", "one\r\n"},
  };
  for (const auto& c : cases) {
    write_sources();
    fs::remove(c_folder / "ALL.TXT");
    const std::string out = run_and_show(c.line);
    EXPECT_EQ(read_file(c_folder / c.target), c.expected) << c.line;
    EXPECT_NE(out.find("        1 File(s) copied"), std::string::npos) << c.line << ": " << out;
  }
  write_sources();
  const std::string listed = run_and_show("COPY ONE.TXT+TWO.TXT ALL.TXT");
  EXPECT_NE(listed.find("ONE.TXT\r\nTWO.TXT\r\n"), std::string::npos) << listed;
}

TEST_F(Copy, JoinErrorsLeaveTheTargetAsItWas) {
  write_sources();
  write_file(c_folder / "ALL.TXT", "kept");
  EXPECT_NE(run_and_show("COPY ONE.TXT+NONE.TXT ALL.TXT").find("File not found - NONE.TXT"),
            std::string::npos);
  EXPECT_EQ(read_file(c_folder / "ALL.TXT"), "kept") << "nothing written before all are found";
  EXPECT_NE(
      run_and_show("COPY ONE.TXT+TWO.TXT TWO.TXT").find("Content of destination lost before copy"),
      std::string::npos);
  EXPECT_EQ(read_file(c_folder / "TWO.TXT"), "one\r\n\x1a");
}

// A file is never copied onto itself, however the two names are typed: the
// copy would empty it.
TEST_F(Copy, OntoItselfByAnotherName) {
  for (const char* line : {"COPY notes.txt .\\NOTES.TXT", "COPY notes.txt C:NOTES.TXT",
                           "COPY WORK\\..\\notes.txt", "COPY notes.txt \\WORK\\..\\"}) {
    EXPECT_NE(run_and_show(line).find("File cannot be copied onto itself"), std::string::npos)
        << line << ": " << screen;
    EXPECT_EQ(read_file(c_folder / "notes.txt"), "first\r\nsecond\r\n") << line;
  }
  write_sources();
  EXPECT_EQ(dos->run("COPY ONE.TXT+TWO.TXT .\\ONE.TXT"), 0) << screen;
  EXPECT_EQ(read_file(c_folder / "ONE.TXT"), "one\r\ntwo\r\n\x1a") << "added to the first";
}

// Ctrl-C while a join lists its sources leaves no part-made target.
TEST_F(Copy, CtrlCInAJoinLeavesNoTarget) {
  write_sources();
  // DOS looks for Ctrl-C in the BIOS ring, then reads it through int 16h.
  KeyRing ring(machine->memory());
  ring.reset();
  ring.push(0x2E03);
  keys.push_back(0x2E03);
  EXPECT_NE(dos->run("COPY ONE.TXT+TWO.TXT ALL.TXT"), 0);
  EXPECT_NE(screen.find("^C"), std::string::npos) << screen;
  EXPECT_FALSE(fs::exists(c_folder / "ALL.TXT"));
}

TEST_F(Copy, PatternTargetsTakeEachName) {
  write_sources();
  const std::string out = run_and_show("COPY *.TXT WORK\\*.BAK");
  EXPECT_NE(out.find("3 File(s) copied"), std::string::npos) << out;
  EXPECT_EQ(read_file(c_folder / "WORK" / "ONE.BAK"), one) << "binary: a whole file";
  EXPECT_EQ(read_file(c_folder / "WORK" / "TWO.BAK"), two);
  EXPECT_TRUE(fs::exists(c_folder / "WORK" / "NOTES.BAK"));
  EXPECT_NE(run_and_show("COPY *.TXT *.TXT").find("File cannot be copied onto itself"),
            std::string::npos);
  EXPECT_NE(run_and_show("COPY WORK \\").find("WORK\\PAGE.PAG\r\n"), std::string::npos)
      << "a directory stands for its files: " << screen;
  EXPECT_EQ(read_file(c_folder / "PAGE.PAG"), "VX");
}

// A copy keeps its source's date and time; a join is dated when it is made.
TEST_F(Copy, CopiesKeepTheirDate) {
  write_sources();
  std::tm t{};
  t.tm_year = 87;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 10;
  t.tm_isdst = -1;
  const auto in_1987 = fs::file_time_type::clock::from_sys(
      std::chrono::system_clock::from_time_t(std::mktime(&t)));
  fs::last_write_time(c_folder / "ONE.TXT", in_1987);
  EXPECT_EQ(dos->run("COPY ONE.TXT WORK"), 0);
  EXPECT_EQ(fs::last_write_time(c_folder / "WORK" / "ONE.TXT"), in_1987);
  EXPECT_NE(run_and_show("DIR WORK").find("ONE      TXT        11  6-15-87  10:00a"),
            std::string::npos)
      << screen;
  EXPECT_EQ(dos->run("COPY ONE.TXT+TWO.TXT ALL.TXT"), 0);
  EXPECT_GT(fs::last_write_time(c_folder / "ALL.TXT"), in_1987);
}

// The console as a source gives typed lines up to a Ctrl-Z.
TEST_F(Copy, FromTheConsole) {
  type_keys("Dear Sir,\rYours\x1a\r");
  EXPECT_EQ(dos->run("COPY CON NOTE.TXT"), 0) << screen;
  EXPECT_EQ(read_file(c_folder / "NOTE.TXT"), "Dear Sir,\r\nYours");
  EXPECT_NE(screen.find("1 File(s) copied"), std::string::npos);
  EXPECT_TRUE(keys.empty());

  type_keys("more\r\x1a\r");
  EXPECT_EQ(dos->run("COPY NOTE.TXT+CON: BOTH.TXT"), 0) << screen;
  EXPECT_EQ(read_file(c_folder / "BOTH.TXT"), "Dear Sir,\r\nYoursmore\r\n\x1a");
}

// Ctrl-C while typing into CON ends the copy before any file is touched.
TEST_F(Copy, CtrlCWhileTypingLeavesTheTarget) {
  type_keys("new text\r\x03");
  EXPECT_NE(dos->run("COPY CON notes.txt"), 0);
  EXPECT_EQ(read_file(c_folder / "notes.txt"), "first\r\nsecond\r\n");
}

TEST_F(Copy, ToAndFromDevices) {
  const std::string text = "first\r\nsecond\r\n";
  for (const char* line : {"COPY notes.txt PRN", "COPY notes.txt LPT1:"}) {
    const auto& printed = machine->printer().bytes();
    const size_t before = printed.size();
    EXPECT_NE(run_and_show(line).find("1 File(s) copied"), std::string::npos) << line;
    EXPECT_EQ(std::string(printed.begin() + long(before), printed.end()), text)
        << line << ": no Ctrl-Z sent to a device";
  }
  EXPECT_NE(run_and_show("COPY notes.txt CON").find(text + "        1 File(s) copied"),
            std::string::npos)
      << screen;
  EXPECT_EQ(dos->run("COPY notes.txt NUL"), 0);
  EXPECT_EQ(dos->run("COPY NUL EMPTY.TXT"), 0);
  EXPECT_TRUE(fs::exists(c_folder / "EMPTY.TXT"));
  EXPECT_EQ(fs::file_size(c_folder / "EMPTY.TXT"), 0u);
}

// A printer that is off-line is asked about; after Fail the copy ends with
// DOS's message alone.
TEST_F(Copy, PrinterFailEndsTheCopy) {
  machine->printer().set_status(PrinterStatus::OffLine);
  type_keys("f");
  EXPECT_NE(dos->run("COPY notes.txt PRN"), 0);
  EXPECT_NE(screen.find("Fail?"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Insufficient disk space"), std::string::npos) << screen;
  EXPECT_NE(screen.find("0 File(s) copied"), std::string::npos) << screen;
}

// A full disk leaves no part of the copy behind.
struct CopyToSmallDrive : Copy {
  TempFolder small;
  CopyToSmallDrive() {
    DriveConfig d;
    d.letter = 'D';
    d.folder = small.path();
    d.capacity = 100;
    boot({d});
  }
};

TEST_F(CopyToSmallDrive, FullDiskLeavesNoPartOfTheFile) {
  EXPECT_NE(run_and_show("COPY PIC.SCN D:").find("Insufficient disk space"), std::string::npos)
      << screen;
  EXPECT_FALSE(fs::exists(small.path() / "PIC.SCN"));
  EXPECT_NE(screen.find("0 File(s) copied"), std::string::npos);
}

// A copy or a join that finds the disk full leaves its target as it was,
// also when it replaces that file or adds to it.
TEST_F(CopyToSmallDrive, FullDiskLeavesTheTargetAsItWas) {
  const char* lines[] = {"COPY PIC.SCN D:EXIST.PAG", "COPY /B D:EXIST.PAG+PIC.SCN",
                         "COPY D:EXIST.PAG+CON", "COPY D:EXIST.PAG+CON D:EXIST.PAG"};
  for (const char* line : lines) {
    write_file(small.path() / "EXIST.PAG", "exists");
    type_keys(std::string(120, 'x') + "\r\x1a\r");
    EXPECT_NE(run_and_show(line).find("Insufficient disk space"), std::string::npos) << line << screen;
    EXPECT_NE(screen.find("0 File(s) copied"), std::string::npos) << line;
    EXPECT_EQ(read_file(small.path() / "EXIST.PAG"), "exists") << line;
    EXPECT_EQ(std::distance(fs::directory_iterator(small.path()), {}), 1) << line;
    keys.clear();
  }
}

// Two drive letters on one folder, or a drive on a folder inside another
// drive's: the same host file is never copied onto itself.
TEST_F(Copy, OntoItselfThroughAnotherDrive) {
  DriveConfig same, inside;
  same.letter = 'D';
  same.folder = c_folder;
  inside.letter = 'E';
  inside.folder = c_folder / "WORK";
  boot({same, inside});
  for (const char* line : {"COPY notes.txt D:NOTES.TXT", "COPY D:notes.txt C:", "COPY WORK\\PAGE.PAG E:"}) {
    EXPECT_NE(run_and_show(line).find("File cannot be copied onto itself"), std::string::npos)
        << line << ": " << screen;
  }
  EXPECT_EQ(read_file(c_folder / "notes.txt"), "first\r\nsecond\r\n");
  EXPECT_EQ(read_file(c_folder / "WORK" / "PAGE.PAG"), "VX");
  EXPECT_EQ(dos->run("COPY notes.txt D:OTHER.TXT"), 0) << "another name is another file";
  EXPECT_EQ(read_file(c_folder / "OTHER.TXT"), "first\r\nsecond\r\n");
}

}  // namespace
}  // namespace pc::dos::test
