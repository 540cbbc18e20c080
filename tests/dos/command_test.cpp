// SPDX-License-Identifier: MIT
// The prompt in a real (temporary) folder.

#include "pc/command/path_names.h"
#include "tests/dos/prompt_fixture.h"

namespace pc::dos::test {
namespace {

// DEL with wildcards deletes the matching files but not the read-only
// ones, and says how many; "*.*" asks first.
TEST_F(Prompt, DelTakesWildcardsAndRefusesReadOnlyFiles) {
  write_file(c_folder / "A.PRN", "1");
  write_file(c_folder / "B.PRN", "2");
  write_file(c_folder / "C.PRN", "3");
  // Without the owner's write permission the host file counts as read-only for DOS.
  fs::permissions(c_folder / "C.PRN", fs::perms::owner_write, fs::perm_options::remove);
  const std::string out = run_and_show("DEL *.PRN");
  EXPECT_NE(out.find("Access denied - C.PRN"), std::string::npos) << out;
  EXPECT_NE(out.find("2 file(s) deleted"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(c_folder / "A.PRN"));
  EXPECT_FALSE(fs::exists(c_folder / "B.PRN"));
  EXPECT_TRUE(fs::exists(c_folder / "C.PRN"));
  // A pattern that matches nothing gets a message of its own, not a count of zero.
  EXPECT_NE(run_and_show("DEL *.XYZ").find("File not found"), std::string::npos);

  // The answer is queued before the command runs, because DEL reads it from the keys while it is
  // running.
  type_keys("n");
  EXPECT_NE(run_and_show("DEL WORK\\*.*").find("Are you sure (Y/N)?N"), std::string::npos);
  EXPECT_TRUE(fs::exists(c_folder / "WORK" / "PAGE.PAG"));
  type_keys("y");
  // The bare directory name acts as WORK\*.*, so it asks as well; the one file deleted is
  // PAGE.PAG.
  EXPECT_NE(run_and_show("DEL WORK").find("Are you sure (Y/N)?Y\r\n1 file(s) deleted"),
            std::string::npos)
      << "a directory stands for its files: " << screen;
  EXPECT_FALSE(fs::exists(c_folder / "WORK" / "PAGE.PAG"));
}

// The steps build on each other: notes.txt becomes MEMO.TXT, which is copied to COPY.TXT, and both
// then match *.TXT. A changed step therefore shifts the counts and names expected further down.
TEST_F(Prompt, RenAndCopyWithDosMessages) {
  EXPECT_EQ(dos->run("REN notes.txt memo.txt"), 0);
  EXPECT_TRUE(fs::exists(c_folder / "MEMO.TXT"));
  EXPECT_NE(run_and_show("REN missing.txt x.txt").find("Duplicate file name or File not found"),
            std::string::npos);
  // A target name already taken gives the same message as a missing source, so the text alone does
  // not tell the two apart.
  EXPECT_NE(run_and_show("REN memo.txt PIC.SCN").find("Duplicate file name or File not found"),
            std::string::npos);
  EXPECT_NE(run_and_show("REN memo.txt").find("Invalid number of parameters"), std::string::npos);

  EXPECT_NE(run_and_show("COPY memo.txt copy.txt").find("1 File(s) copied"), std::string::npos);
  EXPECT_EQ(read_file(c_folder / "COPY.TXT"), "first\r\nsecond\r\n");
  // WORK is an existing directory, so both files go into it under their own names.
  EXPECT_NE(run_and_show("COPY *.TXT WORK").find("2 File(s) copied"), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(c_folder / "WORK" / "MEMO.TXT"));
  EXPECT_TRUE(fs::exists(c_folder / "WORK" / "COPY.TXT"));
  // With no target the copy would go to the current directory under the same name, which is the
  // source itself.
  EXPECT_NE(run_and_show("COPY memo.txt").find("cannot be copied onto itself"), std::string::npos);
  EXPECT_NE(run_and_show("COPY none.txt x.txt").find("File not found - NONE.TXT"),
            std::string::npos);
  EXPECT_NE(run_and_show("COPY").find("Required parameter missing"), std::string::npos);
}

// The new name a REN or COPY target pattern makes of each old name.
TEST(RenamedByPattern, QuestionMarksAndStarsTakeTheOldCharacters) {
  // A star takes the rest of the old part, so what follows it in that part is dropped: *1 on ABC
  // gives ABC. A question mark takes the old character at its own position, or nothing past the
  // end: B? turns AX into BX but A into B. Literal characters replace old ones, so X* on LETTER
  // gives XETTER. The result is cut to eight and three characters.
  const struct {
    const char *name, *pattern, *expected;
  } cases[] = {
      {"NOTES.TXT", "*.BAK", "NOTES.BAK"},     {"AX.DOC", "B?.DOC", "BX.DOC"},
      {"A.DOC", "B?.DOC", "B.DOC"},            {"LETTER.TXT", "*.", "LETTER"},
      {"README", "*.TXT", "README.TXT"},       {"LETTER.TXT", "X*.*", "XETTER.TXT"},
      {"ABC.TXT", "*1.T?T", "ABC.TXT"},        {"PAGE.PAG", "??????????.P*", "PAGE.PAG"},
      {"A.B", "LONGERNAME.EXTRA", "LONGERNA.EXT"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(command::renamed(c.name, c.pattern), c.expected) << c.name << " by " << c.pattern;
}

// REN with wildcards renames every match; a name already taken stops that
// one file only, and nothing is overwritten.
TEST_F(Prompt, RenTakesWildcards) {
  // AX.DOC and AY.DOC both match A?.DOC below, but only BY.DOC exists already, so one rename can
  // succeed and the other must fail.
  write_file(c_folder / "AX.DOC", "ax");
  write_file(c_folder / "AY.DOC", "ay");
  write_file(c_folder / "BY.DOC", "by");
  write_file(c_folder / "MEMO.TXT", "memo");
  EXPECT_EQ(dos->run("REN *.TXT *.BAK"), 0) << screen;
  EXPECT_TRUE(fs::exists(c_folder / "NOTES.BAK"));
  EXPECT_TRUE(fs::exists(c_folder / "MEMO.BAK"));
  EXPECT_FALSE(fs::exists(c_folder / "notes.txt"));

  // The message appears although AX.DOC is renamed: AY.DOC would become BY.DOC, which is taken.
  EXPECT_NE(run_and_show("REN A?.DOC B?.DOC").find("Duplicate file name or File not found"),
            std::string::npos);
  EXPECT_EQ(read_file(c_folder / "BX.DOC"), "ax");
  EXPECT_EQ(read_file(c_folder / "BY.DOC"), "by") << "not overwritten";
  EXPECT_EQ(read_file(c_folder / "AY.DOC"), "ay");

  EXPECT_NE(run_and_show("REN *.XYZ *.ABC").find("Duplicate file name or File not found"),
            std::string::npos);
  // The new name carries no path; the file stays in the directory of the old one, here WORK.
  EXPECT_EQ(dos->run("REN WORK\\*.PAG *.OLD"), 0) << screen;
  EXPECT_TRUE(fs::exists(c_folder / "WORK" / "PAGE.OLD"));
}

// F3 brings back the last line; Up and Down walk the lines typed before.
TEST_F(Prompt, F3AndUpAndDownRecallEarlierLines) {
  // Key words as int 16h gives them: the scan code in the high byte and, for keys without a
  // character, zero in the low byte.
  constexpr uint16_t UP = 0x4800, DOWN = 0x5000, F3 = 0x3D00;
  type_keys("ver\rcls\r");
  // After "ver" and "cls", two Ups pass "cls" and reach "ver", which runs again; F3 then brings
  // back that "ver" for a third run. The last Up and Down must end on an empty line, or "exit"
  // would be added to a recalled one. That makes three version texts and one cleared screen.
  keys.insert(keys.end(), {UP, UP, '\r', F3, '\r', UP, DOWN, 'e', 'x', 'i', 't', '\r'});
  EXPECT_EQ(dos->run("COMMAND"), 0);
  EXPECT_EQ(count_of(screen, "Version 3.30"), 3u) << screen;
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(keys.empty());
}

// MD refuses a name that a directory or a file already holds. RD has a single message for its
// three refusals: a directory with files in it, a file, and the current directory.
TEST_F(Prompt, MdAndRdWithDosMessages) {
  EXPECT_EQ(dos->run("MD LETTERS"), 0);
  EXPECT_TRUE(fs::is_directory(c_folder / "LETTERS"));
  EXPECT_NE(run_and_show("MD LETTERS").find("Unable to create directory"), std::string::npos);
  EXPECT_NE(run_and_show("MD notes.txt").find("Unable to create directory"), std::string::npos);
  const std::string refused = "Invalid path, not directory,\r\nor directory not empty";
  EXPECT_NE(run_and_show("RD WORK").find(refused), std::string::npos) << "not empty";
  EXPECT_NE(run_and_show("RD notes.txt").find(refused), std::string::npos);
  EXPECT_EQ(dos->run("CD LETTERS"), 0);
  EXPECT_NE(run_and_show("RD \\LETTERS").find(refused), std::string::npos) << "the current one";
  // Leaving LETTERS is what lets the same RD succeed on the next line.
  EXPECT_EQ(dos->run("CD .."), 0);
  EXPECT_EQ(dos->run("RD LETTERS"), 0);
  EXPECT_FALSE(fs::exists(c_folder / "LETTERS"));
  EXPECT_NE(run_and_show("MD").find("Required parameter missing"), std::string::npos);
}

TEST_F(Prompt, DirWideAndPagedAndHelp) {
  const std::string wide = run_and_show("DIR /W");
  EXPECT_NE(wide.find("NOTES    TXT     PIC      SCN     WORK"), std::string::npos) << wide;
  // The count takes in directories: NOTES.TXT, PIC.SCN and WORK.
  EXPECT_NE(wide.find("3 File(s)"), std::string::npos);
  // 16384 is the size of PIC.SCN, which the plain listing does show.
  EXPECT_EQ(wide.find("16384"), std::string::npos) << "no sizes";

  // With the three entries already there this makes 33, enough for one pause but not for a second.
  for (int i = 0; i < 30; ++i) write_file(c_folder / ("F" + std::to_string(i) + ".TXT"), "x");
  type_keys(" ");
  const std::string paged = run_and_show("DIR/P");
  EXPECT_EQ(count_of(paged, "Strike a key when ready . . . "), 1u) << paged;
  // The space must have been taken by the pause; a key left over would mean that DIR never waited.
  EXPECT_TRUE(keys.empty());

  // Each name is looked for at the start of an indented line and with a space after it, so a
  // mention inside another command's text does not count.
  const std::string help = run_and_show("HELP");
  for (const char* name : {"CD", "CLS", "COPY", "DEL", "DIR", "EXIT", "KEYS", "MD", "RD", "REN",
                           "TYPE", "VER"})
    EXPECT_NE(help.find(std::string("\n  ") + name + " "), std::string::npos) << name;
}

TEST_F(Prompt, DirListsEightThreeEntries) {
  const std::string out = run_and_show("DIR");
  EXPECT_NE(out.find(" Directory of  C:\\"), std::string::npos) << out;
  // 15 is the length of "first\r\nsecond\r\n", both line ends included.
  EXPECT_NE(out.find("NOTES    TXT        15"), std::string::npos) << out;
  EXPECT_NE(out.find("PIC      SCN     16384"), std::string::npos) << out;
  EXPECT_NE(out.find("WORK         <DIR>"), std::string::npos) << out;
  EXPECT_NE(out.find("3 File(s)"), std::string::npos) << out;
  // The folder also holds a host file whose name does not fit 8.3; it is left out of the listing
  // but counted in the line checked next.
  EXPECT_EQ(out.find("LONG"), std::string::npos) << "not an 8.3 name";
  EXPECT_NE(out.find("        1 host name(s) not shown: they do not fit 8.3"), std::string::npos)
      << out;
  EXPECT_EQ(run_and_show("DIR WORK").find("not shown"), std::string::npos) << "none there";
  // The hidden names are counted even when the pattern matches nothing, so the user can learn why
  // a file seems to be missing.
  const std::string none = run_and_show("DIR *.XYZ");
  EXPECT_NE(none.find("File not found"), std::string::npos) << none;
  EXPECT_NE(none.find("1 host name(s) not shown"), std::string::npos) << none;
  const std::string nowhere = run_and_show("DIR NOWHERE\\*.*");
  EXPECT_EQ(nowhere.find("not shown"), std::string::npos) << "no folder, no count: " << nowhere;
}

// A directory named by its form alone lists as DOS lists it.
TEST_F(Prompt, DirAndCopyTakeDirectoriesByTheirForm) {
  struct Case {
    const char* cwd;
    const char* line;
    const char* heading;
    const char* listed;
  } cases[] = {
      {"\\", "DIR \\", "C:\\", "PIC      SCN"},       {"\\", "DIR C:\\", "C:\\", "PIC      SCN"},
      {"\\", "DIR WORK\\", "C:\\WORK", "PAGE     PAG"}, {"\\WORK", "DIR .", "C:\\WORK", "PAGE     PAG"},
      {"\\WORK", "DIR ..", "C:\\", "PIC      SCN"},      {"\\WORK", "DIR ..\\", "C:\\", "NOTES    TXT"},
  };
  for (const Case& c : cases) {
    // The path is absolute, so each case starts from its own directory whatever the one before it
    // left.
    ASSERT_EQ(dos->run(std::string("CD ") + c.cwd), 0);
    const std::string listing = run_and_show(c.line);
    // The \r closes the heading; without it "C:\" would also be found in "C:\WORK".
    EXPECT_NE(listing.find(std::string(" Directory of  ") + c.heading + "\r"), std::string::npos) << c.line << listing;
    EXPECT_NE(listing.find(c.listed), std::string::npos) << c.line << listing;
    EXPECT_EQ(listing.find("File not found"), std::string::npos) << c.line;
  }
  ASSERT_EQ(dos->run("CD \\WORK"), 0);
  // A target given as "." or ".." is a directory, so the copy keeps the source's name in it.
  EXPECT_NE(run_and_show("COPY ..\\PIC.SCN .").find("1 File(s) copied"), std::string::npos) << screen;
  EXPECT_EQ(fs::file_size(c_folder / "WORK" / "PIC.SCN"), 16384u);
  EXPECT_NE(run_and_show("COPY PAGE.PAG ..").find("1 File(s) copied"), std::string::npos) << screen;
  EXPECT_EQ(read_file(c_folder / "PAGE.PAG"), "VX");
}

// The current directory belongs to the DOS under test and not to a single run call, so it lasts
// from one line to the next. CD alone prints it, in capitals even when it was typed in small
// letters.
TEST_F(Prompt, CdChangesTheDirectoryForLaterLines) {
  EXPECT_EQ(dos->run("cd work"), 0);
  EXPECT_NE(run_and_show("CD").find("C:\\WORK\r\n"), std::string::npos);
  EXPECT_NE(run_and_show("DIR").find("PAGE     PAG"), std::string::npos);
  EXPECT_EQ(dos->run("CD \\nowhere"), 1);
  EXPECT_NE(screen.find("Invalid directory"), std::string::npos);
  EXPECT_EQ(dos->run("CD .."), 0);
  EXPECT_NE(run_and_show("CD").find("C:\\\r\n"), std::string::npos);
}

TEST_F(Prompt, TypeShowsTheFileAndDelRemovesIt) {
  EXPECT_NE(run_and_show("TYPE notes.txt").find("first\r\nsecond\r\n"), std::string::npos);
  // A command that fails gives status 1 to the caller of run, besides its message on the screen.
  EXPECT_EQ(dos->run("TYPE missing.txt"), 1);
  EXPECT_EQ(dos->run("DEL PIC.SCN"), 0);
  EXPECT_FALSE(fs::exists(c_folder / "PIC.SCN"));
  EXPECT_NE(run_and_show("DEL PIC.SCN").find("File not found"), std::string::npos);
  // A single name meets the same refusal as a wildcard match does, and the file stays.
  fs::permissions(c_folder / "notes.txt", fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_NE(run_and_show("DEL notes.txt").find("Access denied"), std::string::npos);
  EXPECT_TRUE(fs::exists(c_folder / "notes.txt"));
}

TEST_F(Prompt, BuiltinsAndPrograms) {
  EXPECT_NE(run_and_show("VER").find("Version 3.30"), std::string::npos);
  EXPECT_EQ(dos->run("CLS"), 0);
  EXPECT_EQ(clears, 1);
  std::vector<std::string> args;
  // A registered program is found by its name in either case, gets the words of the line without
  // the spaces between them, and its return value becomes the status of run.
  dos->register_program("ECHOARGS", [&](Process& p) {
    args = p.args();
    return 3;
  });
  EXPECT_EQ(dos->run("echoargs one  two"), 3);
  EXPECT_EQ(args, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(dos->run("Q:"), 1);
  EXPECT_NE(screen.find("Invalid drive specification"), std::string::npos);
}

TEST_F(Prompt, KeysPrintsKeyWordsUntilEscapeTwice) {
  // Only two Escs in a row end KEYS. The first 011B is followed by 4838, so it is printed like
  // other keys and the reading goes on; the later pair is printed too and then ends it, which
  // leaves 3002 unread.
  keys = {0x1E61, 0x011B, 0x4838, 0x011B, 0x011B, 0x3002};
  EXPECT_EQ(run_and_show("KEYS").find("1E61\r\n011B\r\n4838\r\n011B\r\n011B\r\n") != std::string::npos, true)
      << screen;
  EXPECT_EQ(keys, std::deque<uint16_t>{0x3002}) << "the key after the second Esc stays";
}

// The prompt text follows the directory: C:\> before the cd line and C:\WORK> after it. An empty
// key queue at the end shows that "exit" was read as well.
TEST_F(Prompt, InteractivePromptReadsLinesUntilExit) {
  type_keys("cd work\rdir\rexit\r");
  EXPECT_EQ(dos->run("COMMAND"), 0);
  EXPECT_NE(screen.find("C:\\>cd work\r"), std::string::npos) << screen;
  EXPECT_NE(screen.find("C:\\WORK>dir\r"), std::string::npos) << screen;
  EXPECT_NE(screen.find("PAGE     PAG"), std::string::npos);
  EXPECT_TRUE(keys.empty());
}


// A drive A: without a disk, for the critical-error answers at the prompt.
struct PromptWithEmptyDrive : Prompt {
  TempFolder floppy;
  PromptWithEmptyDrive() {
    DriveConfig a;
    a.letter = 'A';
    a.folder = floppy.path();
    // The folder exists on the host, but in this state reaching the drive raises the critical
    // error whose question the tests below answer.
    a.state = DriveState::NotReady;
    // The drive is added beside C:, which the tests below still use.
    boot({a});
  }
};

// Abort ends the command that met the error, not the prompt; "COMMAND /C"
// ends with a status that says it failed.
TEST_F(PromptWithEmptyDrive, AbortEndsTheCommandAndGivesThePromptBack) {
  type_keys("a");
  EXPECT_NE(dos->run("DIR A:"), 0);
  // The lone "a" answers the question and needs no Enter; "ver" then proves that the prompt still
  // takes lines after the abort.
  type_keys("dir a:\r" "a" "ver\r" "exit\r");
  EXPECT_EQ(dos->run("COMMAND"), 0);
  EXPECT_NE(screen.find("Version 3.30"), std::string::npos) << screen;
  EXPECT_TRUE(keys.empty()) << "the prompt read on to EXIT";
}

// Fail ends the command with the error DOS showed; the prompt itself never
// asks about the drive, and DIR asks once.
TEST_F(PromptWithEmptyDrive, FailAsksOnceAndSaysNotReady) {
  // Switches to A:, runs DIR there, answers f, enters an empty line, and goes back to C: to exit.
  // Only DIR touches the disk, so one question is expected although the A:> prompt is shown more
  // than once.
  type_keys("a:\rdir\rf\r\rc:\rexit\r");
  EXPECT_EQ(dos->run("COMMAND"), 0);
  EXPECT_EQ(count_of(screen, "Abort, Retry"), 1u) << screen;
  EXPECT_NE(screen.find("Not ready error reading drive A"), std::string::npos) << screen;
  // Fail must not be taken for an empty directory.
  EXPECT_EQ(screen.find("File not found"), std::string::npos) << screen;
  EXPECT_NE(screen.find("A:>"), std::string::npos) << screen;
}

// COPY to a drive that is not ready asks once and, after Fail, says no more.
TEST_F(PromptWithEmptyDrive, CopyToANotReadyDriveAsksOnce) {
  type_keys("f");
  EXPECT_NE(dos->run("COPY notes.txt A:X.TXT"), 0);
  EXPECT_EQ(count_of(screen, "Abort, Retry"), 1u) << screen;
  // A second message about the same failed access would repeat what the user has just answered.
  EXPECT_EQ(screen.find("Access denied"), std::string::npos) << screen;
  EXPECT_TRUE(keys.empty());
}

// A Fail answered in one command does not silence the errors of the next.
TEST_F(PromptWithEmptyDrive, FailDoesNotSilenceTheNextCommand) {
  type_keys("f");
  EXPECT_NE(dos->run("DIR A:"), 0);
  // MD fails here for a reason of its own, as WORK exists, and its message must appear although
  // the command before ended in a Fail.
  EXPECT_NE(run_and_show("MD WORK").find("Unable to create directory"), std::string::npos);
}

// The console read as a file ends at Ctrl-Z; Ctrl-C ends the command too.
TEST_F(Prompt, TypeConEndsAtCtrlZOrCtrlC) {
  // The literal is split after \x03 because a hex escape takes in as many hex digits as follow,
  // and the "e" of "exit" is one. The first TYPE gets a line and then Ctrl-Z with Enter; the
  // second is broken off by Ctrl-C in the middle of a line.
  type_keys("type con\rhello\r\x1a\rtype con\rab\x03" "exit\r");
  try {
    EXPECT_EQ(dos->run("COMMAND"), 0);
  } catch (const PowerOff&) {
    // PowerOff here means a TYPE missed its end and read on until no keys were left; catching it
    // puts the screen into the failure message.
    ADD_FAILURE() << "still reading when the keys ran out: " << screen;
  }
  EXPECT_EQ(count_of(screen, "hello\r\n"), 2u) << "echoed, then typed out: " << screen;
  EXPECT_NE(screen.find("^Z"), std::string::npos) << screen;
  EXPECT_NE(screen.find("^C"), std::string::npos) << screen;
  EXPECT_TRUE(keys.empty()) << "the prompt read on to EXIT";
}

}  // namespace
}  // namespace pc::dos::test
