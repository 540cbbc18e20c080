// SPDX-License-Identifier: MIT
// The launcher's printer outputs: chosen by the file's extension, rendered
// by the printer model given, and a file that cannot be written said in one
// line while the program is told the printer failed.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "host/fonts_folder.h"
#include "host/launcher/launch.h"
#include "host/testing/temp_folder.h"

namespace host {
namespace {

struct Printed {
  int status;
  std::string err;
};

struct LauncherPrinter : ::testing::Test {
  testing::TempFolder folder;

  // vellomatic started, a letter typed (the printout carries no cursor, so
  // it has dots only where the screen has), the screen printed with
  // Ctrl/PrtSc `prints` times, and the program left.
  Printed print_screen(const std::string& printer, int prints = 1,
                       std::vector<std::string> more = {}) {
    std::string script = "key Space Enter\ntype \"A\"\n";
    for (int i = 0; i < prints; ++i) script += "key Ctrl+PrtSc\nwait 2\n";
    script += "key Enter Ctrl+End Esc\n";
    const auto file = folder.path() / "s.txt";
    std::ofstream(file) << script;
    std::vector<std::string> args{"--script", file.string(), "--drive", "C=" + folder.path().string(),
                                  "--fonts", source_fonts_folder().string(), "--printer", printer};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, err;
    const int status = host::launch(args, "/nowhere/vellomatic", out, err);
    return {status, err.str()};
  }
  std::string text_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(LauncherPrinter, OutputFollowsTheExtension) {
  const auto raw = folder.path() / "out.prn";
  ASSERT_EQ(print_screen(raw.string()).status, 0);
  const std::string bytes = text_of(raw);
  EXPECT_EQ(bytes.substr(0, 3), "\x1B" "A\x08") << "the Epson's short header";

  const auto pdf = folder.path() / "out.pdf";
  const Printed p = print_screen(pdf.string());
  ASSERT_EQ(p.status, 0) << p.err;
  const std::string document = text_of(pdf);
  EXPECT_EQ(document.rfind("%PDF-", 0), 0u);
  EXPECT_NE(document.find("/Count 1"), std::string::npos);

  const auto png = folder.path() / "sheet.png";
  ASSERT_EQ(print_screen(png.string()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "sheet-1.png"));
  EXPECT_FALSE(std::filesystem::exists(png));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sheet-2.png"));
}

TEST_F(LauncherPrinter, ModelIsChecked) {
  const Printed p = print_screen((folder.path() / "out.prn").string(), 1, {"--printer-model", "daisy"});
  EXPECT_EQ(p.status, EXIT_USAGE);
  EXPECT_NE(p.err.find("--printer-model: 'daisy' is not ibm | epson-960"), std::string::npos) << p.err;
  const auto pdf = folder.path() / "gemini.pdf";
  EXPECT_EQ(print_screen(pdf.string(), 1, {"--printer-model=gemini-10x"}).status, 0);
  EXPECT_EQ(text_of(pdf).rfind("%PDF-", 0), 0u);
}

// A full disk: the first failed write is said once; the program's next print
// finds the printer failing and sends nothing; the end says so again.
TEST_F(LauncherPrinter, AFullDiskIsSaidAndTheProgramToldNotIgnored) {
  const Printed p = print_screen("/dev/full", 2);
  EXPECT_EQ(p.status, EXIT_TROUBLE);
  const std::string line = "cannot write the printer file /dev/full (No space left on device)";
  const size_t first = p.err.find(line + "; the printer reports an error until it can\n");
  EXPECT_NE(first, std::string::npos) << p.err;
  EXPECT_EQ(p.err.find("until it can", first + line.size() + 50), std::string::npos) << p.err;
  EXPECT_NE(p.err.rfind("vellomatic: " + line), first) << "and at the end: " << p.err;
}

}  // namespace
}  // namespace host
