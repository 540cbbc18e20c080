// SPDX-License-Identifier: MIT
#include "tools/print/print_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/testing/temp_folder.h"
#include "tests/printer/file_size_limit.h"

namespace print_tool {
namespace {

using printer::testing::FileSizeLimit;

// Runs the print tool's command line inside the test process and checks its status, its two text
// streams and the files it leaves. The fixture writes the input streams into a temporary folder,
// and run() gathers what one call returned and said. The tests cover good output in both formats,
// what becomes of files from earlier runs, and the wording of failures.
struct Ran {
  int status;
  std::string out, err;
};

// googletest builds a new fixture for each test, so files of the same name in different tests do
// not meet.
struct PrintTool : ::testing::Test {
  host::testing::TempFolder folder;

  std::string path(const std::string& name) { return (folder.path() / name).string(); }
  // A PDF name on a disk that is full.
  std::string full_disk_pdf() {
    // On Linux /dev/full opens normally but fails each write for lack of space, so the failure
    // comes while writing and not while opening.
    std::filesystem::create_symlink("/dev/full", path("full.pdf"));
    return path("full.pdf");
  }
  std::string stream(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is handed out.
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  Ran run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = run_print(args, out, err);
    return {status, out.str(), err.str()};
  }
};

// Two sheets: a line of dots, a form feed, a character.
const std::string TWO_SHEETS = std::string("\x1B" "L\x02\x00\xFF\xFF\r\n\x0C" "A", 10) + "\x1Bq";

TEST_F(PrintTool, RendersEachSheet) {
  const std::string in = stream("job.prn", TWO_SHEETS);
  const Ran pdf = run({in, path("job.pdf")});
  EXPECT_EQ(pdf.status, EXIT_DONE) << pdf.err;
  // The stream holds two escapes, ESC L with its dots and the closing ESC q, and just one is
  // counted as skipped.
  EXPECT_EQ(pdf.out, "2 sheets in " + path("job.pdf") + "; 1 escapes skipped\n");
  std::ifstream f(path("job.pdf"), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(f), {}};
  // A PDF's page tree states its number of pages as /Count.
  EXPECT_NE(text.find("/Count 2"), std::string::npos);

  const Ran png = run({"--model", "gemini-10x", in, path("job.png")});
  EXPECT_EQ(png.status, EXIT_DONE) << png.err;
  // A PNG holds one picture, so each sheet gets its own file, with its number, from 1, put before
  // the extension.
  EXPECT_TRUE(std::filesystem::exists(path("job-1.png")));
  EXPECT_TRUE(std::filesystem::exists(path("job-2.png")));
  EXPECT_FALSE(std::filesystem::exists(path("job-3.png")));
}

// A failed write leaves the output of an earlier run whole; sheets an
// earlier, longer run left are named on standard error.
TEST_F(PrintTool, EarlierOutputsAreKeptOrNamed) {
  const std::string in = stream("job.prn", TWO_SHEETS);
  stream("job.pdf", "old");
  Ran failed;
  {
    // The block keeps the limit to this one run; the old files written further down must not fall
    // under it.
    FileSizeLimit disk_nearly_full(100);
    failed = run({in, path("job.pdf")});
  }
  EXPECT_EQ(failed.status, EXIT_FILE);
  EXPECT_NE(failed.err.find("cannot write " + path("job.pdf") + " ("), std::string::npos) << failed.err;
  std::ifstream old(path("job.pdf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
  // The two are job.prn and job.pdf; an abandoned partial file would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "no file left beside";

  // Four old sheets against a job of two: 1 and 2 are written anew, 3 and 4 are left over and
  // named as a range, and the status is still EXIT_DONE.
  for (int i = 1; i <= 4; ++i) stream("job-" + std::to_string(i) + ".png", "old");
  const Ran png = run({in, path("job.png")});
  EXPECT_EQ(png.status, EXIT_DONE);
  EXPECT_EQ(png.err, "vellomatic-print: " + path("job-3.png") + " to " + path("job-4.png") +
                         " are from an earlier run, not this one\n");
}

TEST_F(PrintTool, FailuresAreOneLineAndAStatus) {
  const std::string in = stream("job.prn", TWO_SHEETS);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // The full-disk link is made while this table is built, so it is in place before the first case
  // runs.
  const Case cases[] = {
      {{in}, EXIT_USAGE, "give one input stream and one output file"},
      {{in, path("job.txt")}, EXIT_USAGE, "the output must end in .pdf or .png"},
      {{"--model", "laser", in, path("o.pdf")}, EXIT_USAGE, "--model: 'laser' is not ibm"},
      {{"--model"}, EXIT_USAGE, "--model needs a value"},
      {{"-x", in, path("o.pdf")}, EXIT_USAGE, "unknown option '-x'"},
      {{path("missing.prn"), path("o.pdf")}, EXIT_FILE, "cannot read"},
      {{in, path("no/such/folder/o.pdf")}, EXIT_FILE, "cannot write"},
      {{in, full_disk_pdf()}, EXIT_FILE, "cannot write"},
  };
  for (const Case& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message << r.out;
    // rfind from position 0 can match just at the start, so the tool's name must open the message.
    EXPECT_EQ(r.err.rfind("vellomatic-print: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // One newline in all: an added usage text or a second complaint would fail here.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
  EXPECT_EQ(run({"--help"}).status, EXIT_DONE);
  EXPECT_NE(run({"--help"}).out.find("usage: vellomatic-print"), std::string::npos);
}

}  // namespace
}  // namespace print_tool
