// SPDX-License-Identifier: MIT
// The printer files: each sheet drawn once and named once, the PDF whole on
// disk after every printout, a full disk said and the bytes kept, and a
// session that prints nothing.

#include "host/printer/printer_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "host/fonts_folder.h"
#include "host/launcher/launch.h"
#include "host/testing/temp_folder.h"
#include "tests/printer/file_size_limit.h"
#include "tests/printer/stream.h"

namespace host {
namespace {

using printer::testing::Bytes;
using printer::testing::image;
using printer::testing::operator+;

constexpr uint8_t ESC = 0x1B, CR = 0x0D, FF = 0x0C;

using printer::testing::FileSizeLimit;

std::string text_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The pages of a PDF as its page tree counts them, when the file ends as
// a whole PDF does; -1 otherwise.
int pdf_pages(const std::filesystem::path& file) {
  const std::string pdf = text_of(file);
  if (pdf.rfind("%PDF-", 0) != 0 || pdf.find("%%EOF", pdf.size() - 8) == std::string::npos) return -1;
  std::smatch m;
  if (!std::regex_search(pdf, m, std::regex("/Count (\\d+)"))) return -1;
  return std::stoi(m[1]);
}

// A line of scattered dots, some kilobytes of PDF.
Bytes scattered_line() {
  Bytes columns(960);
  for (size_t i = 0; i < columns.size(); ++i) columns[i] = uint8_t(i * 37 % 251);
  return image('L', columns);
}
// A page of ink and a form feed: one sheet.
const Bytes SHEET = Bytes{ESC, '3', 24} + scattered_line() + Bytes{CR, FF};
// A label's worth of ink that leaves the sheet in the printer.
const Bytes LABEL = Bytes{ESC, '3', 24} + image('L', Bytes(464, 0xFF)) + Bytes{CR, 0x0A};

struct PrinterFileTest : ::testing::Test {
  testing::TempFolder folder;
  std::vector<std::string> notes;
  std::vector<SheetWritten> written;

  std::unique_ptr<PrinterFile> open(const std::string& name) {
    auto f = open_printer_file(folder.path() / name, printer::Model::Epson1920,
                               [this](const std::string& line) { notes.push_back(line); });
    f->on_sheet_written([this](const SheetWritten& w) { written.push_back(w); });
    return f;
  }
  // A printout: its bytes, then the PC waits twice (the second time with
  // the printer quiet).
  static bool print(PrinterFile& f, const Bytes& bytes) {
    for (uint8_t b : bytes)
      if (!f.take(b)) return false;
    f.settle();
    f.settle();
    return true;
  }
  std::vector<size_t> numbers() const {
    std::vector<size_t> n;
    for (const SheetWritten& w : written) n.push_back(w.sheet);
    return n;
  }
};

TEST_F(PrinterFileTest, ThePdfIsWholeAfterEveryPrintout) {
  auto f = open("out.pdf");
  EXPECT_EQ(pdf_pages(folder.path() / "out.pdf"), 1) << "a blank page from the start";
  for (int job = 1; job <= 3; ++job) {
    ASSERT_TRUE(print(*f, SHEET));
    f->flush();
    EXPECT_EQ(pdf_pages(folder.path() / "out.pdf"), job);
  }
  ASSERT_TRUE(print(*f, LABEL));
  f->flush();
  EXPECT_EQ(pdf_pages(folder.path() / "out.pdf"), 4) << "the sheet in the printer shows";
  EXPECT_EQ(f->close(), "");
  EXPECT_EQ(pdf_pages(folder.path() / "out.pdf"), 4);
  EXPECT_EQ(numbers(), (std::vector<size_t>{1, 2, 3, 4})) << "each sheet drawn once";
  EXPECT_EQ(written.back().file, folder.path() / "out.pdf");
  EXPECT_TRUE(notes.empty());
}

// The sheet in the printer is drawn again only when it changed, and not
// again when it comes out as it was.
TEST_F(PrinterFileTest, TheSheetInThePrinterIsDrawnWhenItChanged) {
  for (const char* name : {"out.pdf", "out.png"}) {
    SCOPED_TRACE(name);
    written.clear();
    auto f = open(name);
    ASSERT_TRUE(print(*f, LABEL));
    f->flush();
    f->settle();
    f->flush();
    ASSERT_TRUE(print(*f, LABEL));
    f->flush();
    f->close();
    EXPECT_EQ(numbers(), (std::vector<size_t>{1, 1}));
  }
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "out-1.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out-2.png"));
}

// A full disk: said once; the printer refuses bytes until a status query
// finds the disk free again; nothing taken is lost.
TEST_F(PrinterFileTest, AFullDiskIsSaidAndNothingTakenIsLost) {
  auto f = open("out.pdf");
  {
    FileSizeLimit full(std::filesystem::file_size(folder.path() / "out.pdf") + 100);
    EXPECT_TRUE(print(*f, SHEET));
    f->flush();
    EXPECT_FALSE(f->take(0x0D)) << "the printer reports the error";
    EXPECT_FALSE(f->ready());
    EXPECT_FALSE(f->ready());
  }
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("cannot write the printer file " + (folder.path() / "out.pdf").string()), std::string::npos)
      << notes[0];
  EXPECT_EQ(pdf_pages(folder.path() / "out.pdf"), 1) << "the last whole file";
  EXPECT_TRUE(f->ready());
  EXPECT_TRUE(print(*f, SHEET));
  f->close();
  EXPECT_EQ(pdf_pages(folder.path() / "out.pdf"), 2);
}

TEST_F(PrinterFileTest, PicturesOfAnEarlierLongerRunAreNamed) {
  for (int i = 1; i <= 3; ++i) std::ofstream(folder.path() / ("out-" + std::to_string(i) + ".png")) << "old";
  auto f = open("out.png");
  ASSERT_TRUE(print(*f, SHEET));
  EXPECT_EQ(f->close(), (folder.path() / "out-2.png").string() + " to " + (folder.path() / "out-3.png").string() +
                            " are from an earlier run, not this one");
}

// PNG sheets are named FILE-N.png: a file named FILE itself is not theirs
// and stays as it was.
TEST_F(PrinterFileTest, PngSheetsLeaveAFileOfTheGivenNameAlone) {
  std::ofstream(folder.path() / "out.png") << "mine";
  auto f = open("out.png");
  ASSERT_TRUE(print(*f, SHEET));
  f->close();
  EXPECT_EQ(text_of(folder.path() / "out.png"), "mine");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "out-1.png"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "no probe left behind";
}

// A whole session that prints nothing ends well with every kind of output.
TEST(printer_session, PrintingNothingEndsWell) {
  testing::TempFolder folder;
  const auto script = folder.path() / "s.txt";
  std::ofstream(script) << "key Space Enter Ctrl+End Esc\n";
  for (const char* name : {"x.prn", "x.pdf", "x.png"}) {
    SCOPED_TRACE(name);
    std::ostringstream out, err;
    const int status = launch({"--script", script.string(), "--drive", "C=" + folder.path().string(), "--fonts",
                               source_fonts_folder().string(), "--printer", (folder.path() / name).string()},
                              "/nowhere/vellomatic", out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
  }
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "x.prn"), 0u);
  EXPECT_EQ(pdf_pages(folder.path() / "x.pdf"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x-1.png"));
}

}  // namespace
}  // namespace host
