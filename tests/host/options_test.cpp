// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/launcher/options.h"

namespace host {
namespace {

// Turns argument lists into LaunchOptions and compares the fields, without starting a machine or
// opening a file. This helper fixes the current folder as /here, so that the default drive is
// predictable. The tests go from the defaults through the accepted spellings to the lines that
// must throw UsageError, and on to the forms of --printer and the wording of a range error.
LaunchOptions parse(std::vector<std::string> args) { return parse_options(args, "/here"); }

TEST(options, DefaultsRunTheProgramOnTheCurrentFolder) {
  const LaunchOptions o = parse({});
  EXPECT_EQ(o.commands, std::vector<std::string>{"vellomatic"});
  // Has to hold before drives[0] is read.
  ASSERT_EQ(o.drives.size(), 1u);
  EXPECT_EQ(o.drives[0].letter, 'C');
  EXPECT_EQ(o.drives[0].folder, std::filesystem::path("/here"));
  EXPECT_FALSE(o.script);
  EXPECT_EQ(o.mouse, pc::MouseKind::Any);
  EXPECT_EQ(o.scale, 0) << "as large as suits the display";
  EXPECT_EQ(o.filter, Filter::Sharp);
}

TEST(options, EveryOptionIsRead) {
  // Values are given both as the next argument and after "=", and drive letters in both cases.
  const LaunchOptions o = parse({"--script", "s.txt", "--drive", "a=/floppy", "--drive=B=notready",
                                 "--readonly", "A", "--disk-size=c=1000", "--printer", "out.prn",
                                 "--printer-no-paper", "--printer-model", "gemini-10x", "--mouse", "microsoft-bus", "--monitor",
                                 "amber", "--scale=3", "--filter", "nearest", "--fonts", "/f", "command", "cpixdump -r"});
  EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
  // Only A and B are named by --drive. C is still there, which is why --disk-size may refer to it,
  // and it comes after them.
  ASSERT_EQ(o.drives.size(), 3u);
  EXPECT_EQ(o.drives[0].letter, 'A');
  EXPECT_EQ(o.drives[0].folder, std::filesystem::path("/floppy"));
  EXPECT_TRUE(o.drives[0].read_only);
  EXPECT_EQ(o.drives[1].letter, 'B');
  EXPECT_FALSE(o.drives[1].folder) << "not ready";
  EXPECT_EQ(o.drives[2].capacity, 1000u);
  EXPECT_EQ(o.printer_file, std::filesystem::path("out.prn"));
  EXPECT_EQ(o.printer_status, pc::PrinterStatus::OutOfPaper);
  EXPECT_EQ(o.printer_model, printer::Model::Gemini10x);
  EXPECT_EQ(parse({}).printer_model, printer::Model::Epson1920);
  EXPECT_EQ(o.mouse, pc::MouseKind::MicrosoftBus);
  EXPECT_EQ(o.monitor, Monitor::Amber);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.filter, Filter::Nearest);
  EXPECT_EQ(parse({"--filter=smooth"}).filter, Filter::Smooth);
  EXPECT_EQ(o.fonts, std::filesystem::path("/f"));
  EXPECT_EQ(o.commands, (std::vector<std::string>{"command", "cpixdump -r"}));
  // After "--" nothing is an option any more, so "--help" becomes a command to run.
  EXPECT_EQ(parse({"--", "--help"}).commands, std::vector<std::string>{"--help"});
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
  // Naming C replaces the default drive and does not count as giving the letter twice.
  EXPECT_EQ(parse({"--drive", "C=/other"}).drives[0].folder, std::filesystem::path("/other"));
}

TEST(options, BadCommandLinesAreUsageErrors) {
  // Some lines fail only in combination: D and d are the same drive given twice, Q and E belong to
  // no drive, and a printer cannot be both offline and out of paper. "12k" shows that a size is
  // digits only, and the longest number does not fit.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"},
      {"--script"},
      {"--help=yes"},
      {"--drive", "CC=/x"},
      {"--drive", "1=/x"},
      {"--drive", "D"},
      {"--drive", "D="},
      {"--drive", "D=/x", "--drive", "d=/y"},
      {"--readonly", "Q"},
      {"--disk-size", "C=12k"},
      {"--disk-size", "C=-1"},
      {"--disk-size", "C=99999999999999999999999"},
      {"--disk-size", "E=100"},
      {"--printer-offline", "--printer-no-paper"},
      {"--printer-model", "epson"},
      {"--mouse", "trackball"},
      {"--monitor", "blue"},
      {"--scale", "0"},
      {"--scale", "9"},
      {"--scale", "two"},
      {"--filter", "bilinear"},
      {"--fonts="},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(parse(args), UsageError) << joined;
  }
}

// --printer names a file, a CUPS destination or the desktop's choice; the
// last one given counts.
TEST(options, ThePrinterIsAFileCupsOrTheDesktopsChoice) {
  // At most one of the three printer choices is set, so a later --printer must also clear what an
  // earlier one chose. Plain "cups" gives a present but empty name, which differs from no CUPS
  // printer at all, and "./cups" is a way to name a file called cups.
  struct Case {
    std::vector<std::string> args;
    std::optional<std::filesystem::path> file;
    std::optional<std::string> cups;
    bool automatic;
  };
  const Case cases[] = {
      {{"--printer", "out.pdf"}, "out.pdf", std::nullopt, false},
      {{"--printer", "cups"}, std::nullopt, "", false},
      {{"--printer=cups:Office_Laser-2"}, std::nullopt, "Office_Laser-2", false},
      {{"--printer", "auto"}, std::nullopt, std::nullopt, true},
      {{"--printer", "./cups"}, "./cups", std::nullopt, false},
      {{"--printer", "cups", "--printer", "out.prn"}, "out.prn", std::nullopt, false},
      {{"--printer", "out.prn", "--printer", "auto"}, std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Names the last argument in any failure below, as the checks themselves do not say which case
    // ran.
    SCOPED_TRACE(c.args.back());
    const LaunchOptions o = parse(c.args);
    EXPECT_EQ(o.printer_file, c.file);
    EXPECT_EQ(o.cups_destination, c.cups);
    EXPECT_EQ(o.printer_auto, c.automatic);
  }
  // A name after "cups:" may not be empty or hold a slash, a blank, a "#" or a byte outside ASCII.
  for (const char* bad : {"cups:", "cups:a/b", "cups:two words", "cups:a#1", "cups:caf\xc3\xa9"})
    EXPECT_THROW(parse({"--printer", bad}), UsageError) << bad;
  // The longest name allowed is 127 characters, so 128 is refused and 127 passes.
  EXPECT_THROW(parse({"--printer", "cups:" + std::string(128, 'q')}), UsageError);
  EXPECT_EQ(parse({"--printer", "cups:" + std::string(127, 'q')}).cups_destination, std::string(127, 'q'));
}

// Every wrong value of an option names the same range, the one --help gives.
TEST(options, OutOfRangeValuesNameTheSameRange) {
  // One value below the range, one above it and one that is not a number.
  for (const char* value : {"0", "9", "two"}) {
    try {
      parse({"--scale", value});
      // Reached only when parse returned instead of throwing.
      ADD_FAILURE() << value;
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("from 1 to 8"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace host
