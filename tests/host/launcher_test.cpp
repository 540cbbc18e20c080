// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "host/launcher/launch.h"
#include "programs/capture/cpixdump.h"
#include "programs/core/main.h"
#include "host/screen/png_file.h"
#include "host/testing/temp_folder.h"
#include "tests/host/environment.h"
#include "pc/bios/video_font.h"

namespace host {
namespace {

// Runs the whole launcher inside the test process and judges it by its exit status, its two output
// streams and the files it leaves. The fixture writes a script into a temporary folder, mounts
// that folder as drive C: and passes the arguments to host::launch, whose results come back in
// this struct. Tests that drive a DOS prompt type into it through the script, while the others
// stop at the command line, the display or the help text.
struct Launched {
  int status;
  std::string out, err;
};

// Googletest builds a new fixture for each test, so no test sees the files of another.
struct LauncherFixture : ::testing::Test {
  testing::TempFolder folder;

  std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto file = folder.path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller uses its path. Binary mode keeps the line ends as given.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  Launched launch(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = host::launch(args, "/nowhere/vellomatic", out, err);
    return {status, out.str(), err.str()};
  }
  // Each call overwrites s.txt, so a test that needs two scripts must finish the first launch
  // before it calls this again. The script lies in the folder that the PC sees as C:.
  std::vector<std::string> headless(const std::string& script) {
    return {"--script", write("s.txt", script).string(), "--drive",
            "C=" + folder.path().string()};
  }
};

TEST_F(LauncherFixture, ThePromptListsTheFolderHeadless) {
  write("HELLO.TXT", "hello");
  auto args = headless("type \"dir\"\nkey Enter\ntype \"exit\"\nkey Enter\n");
  args.push_back("command");
  const Launched r = launch(args);
  EXPECT_EQ(r.status, 0) << r.err;
  // The listing pads the name to eight columns and adds a blank before the extension, hence four
  // spaces after the five letters of HELLO.
  EXPECT_NE(r.out.find("HELLO    TXT"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

// The dots of one text row as the BIOS font draws `text` from column 0.
bool row_shows(const ScreenDots& dots, int row, const std::string& text) {
  // All 80 columns are compared and those past the text must be blank, so a row that goes on after
  // the text does not match. In each font byte the leftmost dot is 0x80, and shifting by dx brings
  // the wanted dot there.
  for (int column = 0; column < 80; ++column) {
    const uint8_t ch = column < int(text.size()) ? uint8_t(text[size_t(column)]) : ' ';
    for (int line = 0; line < 8; ++line)
      for (int dx = 0; dx < 8; ++dx)
        if (dots.at(column * 8 + dx, row * 8 + line) != bool((pc::rom_font()[ch][line] << dx) & 0x80))
          return false;
  }
  return true;
}

TEST_F(LauncherFixture, AScreenshotOfThePromptShowsItsText) {
  const auto png = folder.path() / "prompt.png";
  // No Enter follows "ver", so the prompt and the typed word still stand alone on their row when
  // the picture is taken.
  auto args = headless("type \"ver\"\nscreenshot \"" + png.string() + "\"\n");
  args.push_back("command");
  const Launched r = launch(args);
  EXPECT_EQ(r.status, 0) << r.err;
  const ScreenDots dots = read_screen_png(png);
  // Stays -1 when no row matches, which the check after the loop reports.
  int found = -1;
  for (int row = 0; row < 25 && found < 0; ++row)
    if (row_shows(dots, row, "C:\\>ver")) found = row;
  EXPECT_GE(found, 0) << "no row of the picture shows the prompt and the typed text";
}

// A picture that cannot be written names the script's file and line.
TEST_F(LauncherFixture, AFailingScreenshotNamesTheScriptLine) {
  // The folder "missing" is never created, so the picture has nowhere to go.
  const std::string shot = (folder.path() / "missing" / "shot.png").string();
  auto args = headless("type \"ver\"\nscreenshot \"" + shot + "\"\n");
  args.push_back("command");
  const Launched r = launch(args);
  EXPECT_EQ(r.status, EXIT_TROUBLE);
  // The screenshot is the second line of the script, hence ":2: ".
  const std::string where = (folder.path() / "s.txt").string() + ":2: ";
  // rfind from position 0 can match only at the very start, so this tests for a prefix without
  // searching the rest.
  EXPECT_EQ(r.err.rfind("vellomatic: " + where, 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(LauncherFixture, TheStatusIsTheLastCommandsExitCode) {
  auto unknown_args = headless("");
  unknown_args.push_back("nosuchprogram");
  const Launched unknown = launch(unknown_args);
  EXPECT_EQ(unknown.status, 1) << "DOS gives 1 for a program it cannot find";
  auto args = headless("type \"exit\"\nkey Enter\n");
  // The failing command comes first and the prompt, left with "exit", comes last. A status of 0
  // shows that the earlier failure does not stick.
  args.insert(args.end(), {"nosuchprogram", "command"});
  EXPECT_EQ(launch(args).status, 0);
}

TEST_F(LauncherFixture, TheFontFolderIsADriveSearchedForPlainNames) {
  const auto fonts = folder.path() / "fonts";
  std::filesystem::create_directory(fonts);
  std::ofstream(fonts / "TINY.FNT") << "font bytes";
  // The folder must exist before the launch, because --drive refuses one that does not.
  std::filesystem::create_directory(folder.path() / "f");
  // The first "type" on a line is the script's own command, and the second is the DOS command
  // being typed. TINY.FNT is not in the root of C:, so its plain name is found only through the
  // font drive.
  auto args = headless("type \"type tiny.fnt\"\nkey Enter\ntype \"dir g:\"\nkey Enter\n"
                       "type \"exit\"\nkey Enter\n");
  args.insert(args.end(), {"--fonts", fonts.string(), "--drive",
                           "F=" + (folder.path() / "f").string(), "command"});
  const Launched r = launch(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("font bytes"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TINY     FNT"), std::string::npos) << "F: is taken, so the fonts are G:";
}

TEST_F(LauncherFixture, UnusableCommandLinesGiveOneLineAndAStatus) {
  const std::string missing = (folder.path() / "missing").string();
  // The message need only occur somewhere in the error line, so a case can leave out the temporary
  // path in front of it.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--bogus"}, EXIT_USAGE, "unknown option '--bogus'"},
      {{"--mouse", "bogus"}, EXIT_USAGE, "unknown kind 'bogus'"},
      {{"--drive", "D=" + missing}, EXIT_USAGE, "no such folder: " + missing},
      {{"--fonts", missing}, EXIT_USAGE, "no such folder: " + missing},
      {{"--script", missing}, EXIT_USAGE, "cannot read " + missing},
      {{"--script", write("bad.txt", "key Enter\nfly\n").string()}, EXIT_USAGE,
       "bad.txt:2: unknown command 'fly'"},
      {{"--script", write("ok.txt", "").string(), "--printer", missing + "/out.prn"}, EXIT_USAGE,
       "cannot write the printer file"},
  };
  for (const Case& c : cases) {
    const Launched r = launch(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_EQ(r.err.rfind("vellomatic: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // First and last occurrence being equal means that --help is mentioned at most once.
    EXPECT_EQ(r.err.find("--help"), r.err.rfind("--help")) << "one hint: " << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The launcher's own statuses are never a status that a program of the PC
// gives, so "fonts missing" (3) and "machine fault" differ.
TEST_F(LauncherFixture, OwnStatusesDoNotCollideWithProgramStatuses) {
  for (const int own : {EXIT_USAGE, EXIT_TROUBLE, EXIT_FAULT})
    for (const int program : {0, vellomatic::EXIT_NO_KERNEL, vellomatic::EXIT_NO_MEMORY,
                              vellomatic::EXIT_MISSING_FONT, capture::EXIT_NO_STACK,
                              capture::EXIT_CANNOT_REMOVE, capture::EXIT_USAGE,
                              capture::EXIT_STILL_HERE})
      EXPECT_NE(own, program);
  // A set drops duplicates, so a size of 3 proves that the launcher's statuses also differ from
  // each other.
  EXPECT_EQ(std::set<int>({EXIT_USAGE, EXIT_TROUBLE, EXIT_FAULT}).size(), 3u);
}

// A script error is found before anything is made: the printer file named
// on the same command line keeps what it had.
TEST_F(LauncherFixture, AWrongScriptTouchesNoFile) {
  const auto printer = write("out.prn", "earlier job");
  const Launched r = launch({"--script", write("bad.txt", "fly\n").string(), "--printer",
                             printer.string()});
  EXPECT_EQ(r.status, EXIT_USAGE);
  // Reads the file again after the refused launch, since opening it for output could already have
  // emptied it.
  std::ifstream in(printer, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier job");
}

// Without a display the window cannot open: one line says so and how to run
// headless, and nothing else reaches standard error (the libraries behind
// the window print complaints of their own when they are tried).
TEST_F(LauncherFixture, NoDisplayIsOneLineThatPointsToTheScript) {
  testing::Environment env;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"})
    env.unset(name);
  ::testing::internal::CaptureStderr();
  // No --script is given, so the launcher has to try for a window.
  const Launched r = launch({"--drive", "C=" + folder.path().string(), "command"});
  // This holds what was written to the process's own standard error, whereas r.err holds only what
  // the launcher wrote to the stream it was handed.
  const std::string process_stderr = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, EXIT_TROUBLE);
  EXPECT_EQ(r.err.rfind("vellomatic: cannot open a display", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("--script FILE"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(process_stderr, "");
}

TEST_F(LauncherFixture, HelpAndVersionPrintAndSucceed) {
  // Help is a success and goes to the output stream, unlike the hint in a usage error.
  const Launched help = launch({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--disk-size L=BYTES"), std::string::npos);
  const Launched version = launch({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("vellomatic ", 0), 0u);
}

}  // namespace
}  // namespace host
