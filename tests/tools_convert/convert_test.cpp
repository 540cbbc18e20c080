// SPDX-License-Identifier: MIT
// Whole conversions through the command line: round trips, PNG files of
// every kind, placement, and the refusals with their one-line errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "host/testing/temp_folder.h"
#include "tests/tools_convert/png_maker.h"
#include "tools/convert/convert.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace convert {
namespace {

namespace fs = std::filesystem;
using testing::make_png;
using testing::PngKind;
using testing::Rgba16;

// Runs the converter through run_convert with real argument lists on files in a temporary folder,
// then checks the exit status, the text and the files that come out. The fixture builds inputs
// with write() or make_png, convert() turns two file names and some options into an argument list,
// and run() hands back an Outcome. Outputs are judged as raw bytes through bytes_of, or decoded
// with the file readers and read_rgb. The tests expect status 0 for success, 1 for a file that is
// refused and 2 for a wrong command line, with one line of error text for both failures.
struct Outcome {
  int status;
  std::string out, err;
};

std::vector<uint8_t> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A page with something in every corner and a few diagonal lines.
Bitmap sample_page() {
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  for (int i = 0; i < PAGE_HEIGHT; ++i) {
    page.set(i, i);
    page.set(959 - i / 3, i);
  }
  page.set(0, 695);
  return page;
}

struct ConvertFixture : ::testing::Test {
  host::testing::TempFolder folder;

  fs::path at(const std::string& name) const { return folder.path() / name; }
  fs::path write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the path is returned. An empty vector still creates the file.
    std::ofstream(at(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    return at(name);
  }
  Outcome run(std::vector<std::string> args) const {
    std::ostringstream out, err;
    const int status = run_convert(args, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome convert(const std::string& in, const std::string& out, std::vector<std::string> options = {}) const {
    options.push_back(at(in).string());
    options.push_back(at(out).string());
    return run(options);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The name's extension chooses the format, and the way back must reproduce the input byte for
// byte. The icon case gives no --at, though its rectangle starts at 8,8 and a plain picture lands
// at 0,0, so picture.png has to carry the rectangle.
TEST_F(ConvertFixture, RoundTripsThroughPngGiveBackTheSameBytes) {
  Bitmap screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  for (int x = 0; x < SCREEN_WIDTH; x += 3) screen.set(x, x % SCREEN_HEIGHT);
  // The eight words are left and right twice, then top twice and bottom twice: 328 - 8 is 320
  // dots, or 40 bytes a row, and 108 - 8 is 100 rows.
  IconFile icon{IconRect{{8, 328, 8, 328, 8, 8, 108, 108}}, Bitmap(320, 100)};
  for (int y = 0; y < 100; ++y) icon.rows.set(y * 3, y);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> options;
  } cases[] = {
      {"page.pag", write_page_file(sample_page()), {}},
      {"empty.pag", write_page_file(Bitmap(PAGE_WIDTH, PAGE_HEIGHT)), {}},
      {"screen.scn", write_screen_file(screen), {}},
      {"icon.icn", write_icon_file(icon), {}},
      {"coloured.pag", write_page_file(sample_page()), {"--ink", "amber", "--paper", "#102030"}},
      {"floyd.pag", write_page_file(sample_page()), {"--dither", "floyd"}},
  };
  for (const auto& c : cases) {
    write(c.name, c.bytes);
    const std::string ext = fs::path(c.name).extension().string();
    std::vector<std::string> to_png, back;
    // --dither belongs to the way back: with a page as input it is a usage error, as
    // UsageErrorsExitWithTwo checks. The colours stay in both lists.
    for (const std::string& o : c.options)
      if (o != "--dither" && o != "floyd") to_png.push_back(o);
    back = c.options;
    ASSERT_EQ(convert(c.name, "picture.png", to_png).status, 0) << c.name;
    const Outcome r = convert("picture.png", std::string("back") + ext, back);
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(bytes_of(at(std::string("back") + ext)), c.bytes) << c.name;
  }
}

TEST_F(ConvertFixture, APagePictureIsOnePixelPerDotInItsColoursAndPrintedSize) {
  write("page.pag", write_page_file(sample_page()));
  ASSERT_EQ(convert("page.pag", "page.png", {"--ink=#00FF00", "--paper=black"}).status, 0);
  int w = 0, h = 0;
  const std::vector<uint32_t> rgb = testing::read_rgb(at("page.png"), w, h);
  ASSERT_EQ(w, 960);
  ASSERT_EQ(h, 696);
  const Bitmap page = sample_page();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(rgb[std::size_t(y * w + x)], page.at(x, y) ? 0x00FF00u : 0u) << x << "," << y;
  // The physical size travels with it: 120 x 72 dots per inch.
  FILE* f = std::fopen(at("page.png").c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // PNG keeps the physical size ahead of the image data, in whole pixels per metre, so 120 per
  // inch is stored as 4724 and comes back as 120 after rounding.
  png_read_info(png, info);
  EXPECT_EQ(png_get_x_pixels_per_inch(png, info), 120u);
  EXPECT_EQ(png_get_y_pixels_per_inch(png, info), 72u);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

TEST_F(ConvertFixture, AspectGivesSharpRowsAtTheShownProportion) {
  write("page.pag", write_page_file(sample_page()));
  Bitmap screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  screen.set(5, 1);
  write("screen.scn", write_screen_file(screen));
  ASSERT_EQ(convert("page.pag", "page.png", {"--aspect"}).status, 0);
  ASSERT_EQ(convert("screen.scn", "screen.png", {"--aspect"}).status, 0);
  int w = 0, h = 0;
  const std::vector<uint32_t> page = testing::read_rgb(at("page.png"), w, h);
  EXPECT_EQ(w, 960);
  // 696 rows at 120 / 72, or 5 / 3, become 1160. Since 5 / 3 is not whole, the rows cannot all be
  // repeated equally often; blending them would give a third colour, which the loop below rules
  // out.
  EXPECT_EQ(h, 1160);
  for (uint32_t c : page) ASSERT_TRUE(c == 0 || c == 0xFFFFFF);  // no blur
  const std::vector<uint32_t> shown = testing::read_rgb(at("screen.png"), w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);
  EXPECT_EQ(shown[2 * 640 + 5], 0u);
  EXPECT_EQ(shown[3 * 640 + 5], 0u);
  EXPECT_EQ(shown[4 * 640 + 5], 0xFFFFFFu);
  // And back: the doubled rows become one again.
  ASSERT_EQ(convert("screen.png", "back.scn", {"--aspect"}).status, 0);
  EXPECT_EQ(bytes_of(at("back.scn")), write_screen_file(screen));
}

// A 37 x 23 pattern of dark and light pixels, with a transparent corner
// that must come out as paper: black and white for the dithers, which must
// keep those exact, or colours near them for the threshold.
Rgba16 pattern(int x, int y, bool pure) {
  // Black with zero alpha: a reader that ignored alpha would print dots here.
  if (x < 4 && y < 4) return {0, 0, 0, 0};
  // Two of five neighbouring pixels in a row are dark, as 7 and 5 share no factor: from x = 5 to 9
  // at y = 0 the remainders are 0, 2, 4, 1, 3, so 5 and 8 are dark.
  if ((x * 7 + y * 3) % 5 < 2) return pure ? Rgba16{0, 0, 0} : Rgba16{0x1000, 0x0800, 0x3000};
  return pure ? Rgba16{0xFFFF, 0xFFFF, 0xFFFF} : Rgba16{0xF000, 0xE000, 0xFFFF};
}
bool pattern_dot(int x, int y) { return !(x < 4 && y < 4) && (x * 7 + y * 3) % 5 < 2; }

TEST_F(ConvertFixture, EveryKindOfPngReadsAsItsPicture) {
  const PngKind kinds[] = {
      {"palette-2bit", PNG_COLOR_TYPE_PALETTE, 2},
      {"palette-8bit", PNG_COLOR_TYPE_PALETTE, 8},
      {"grey-1bit", PNG_COLOR_TYPE_GRAY, 1},
      {"grey-8bit", PNG_COLOR_TYPE_GRAY, 8},
      {"grey-alpha-8bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"grey-alpha-16bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
      {"rgb-16bit", PNG_COLOR_TYPE_RGB, 16},
      {"rgba-8bit", PNG_COLOR_TYPE_RGBA, 8},
      {"rgb-8bit-interlaced", PNG_COLOR_TYPE_RGB, 8, true},
      {"palette-4bit-interlaced", PNG_COLOR_TYPE_PALETTE, 4, true},
  };
  for (const PngKind& kind : kinds) {
    // Grey and colour pictures without alpha have no transparent corner.
    const bool opaque = kind.colour_type == PNG_COLOR_TYPE_GRAY || kind.colour_type == PNG_COLOR_TYPE_RGB;
    // The empty string stands for no --dither at all. *dither is then the terminating zero, so it
    // is false both for the pure colours below and for adding the option.
    for (const char* dither : {"bayer", "floyd", ""}) {
      const std::string name = std::string(kind.name) + dither + ".png";
      make_png(at(name), 37, 23, kind, [&](int x, int y) {
        Rgba16 p = pattern(x, y, *dither);
        // The corner's colour is black, which would print once alpha is gone, so it is painted
        // white and pattern_dot() holds for these kinds too.
        if (opaque && p.a == 0) p = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        return p;
      });
      std::vector<std::string> options{"--at", "16,10"};
      if (*dither) options.insert(options.end(), {"--dither", dither});
      const Outcome r = convert(name, "out.pag", options);
      ASSERT_EQ(r.status, 0) << kind.name << " " << r.err;
      const Bitmap page = read_page_file(bytes_of(at("out.pag")));
      for (int y = 0; y < PAGE_HEIGHT; ++y)
        for (int x = 0; x < PAGE_WIDTH; ++x) {
          const bool inside = x >= 16 && x < 16 + 37 && y >= 10 && y < 10 + 23;
          ASSERT_EQ(page.at(x, y), inside && pattern_dot(x - 16, y - 10))
              << kind.name << " " << dither << " at " << x << "," << y;
        }
    }
  }
}

TEST_F(ConvertFixture, APictureBecomesAnIconThatTheProgramPlacesWhole) {
  make_png(at("logo.png"), 100, 50, {"rgb", PNG_COLOR_TYPE_RGB, 8}, [](int x, int y) {
    return (x + y) % 2 ? Rgba16{0, 0, 0} : Rgba16{0xFFFF, 0xFFFF, 0xFFFF};
  });
  make_png(at("wide.png"), 640, 10, {"grey", PNG_COLOR_TYPE_GRAY, 8}, [](int, int) { return Rgba16{}; });
  // Widths go up to whole bytes: 100 pixels take 13 bytes, or 104 dots. The right edge may not
  // pass 639, so a 640 wide picture gets 632, the last multiple of 8 that fits. Under --fit its
  // height follows: 10 * 632 / 640 is 9.875, cut to 9.
  const struct {
    const char* picture;
    std::vector<std::string> options;
    IconRect rect;
  } cases[] = {
      {"logo.png", {}, {{0, 104, 0, 104, 0, 0, 50, 50}}},
      {"logo.png", {"--at", "24,30"}, {{24, 128, 24, 128, 30, 30, 80, 80}}},
      {"wide.png", {"--crop"}, {{0, 632, 0, 632, 0, 0, 10, 10}}},
      {"wide.png", {"--fit"}, {{0, 632, 0, 632, 0, 0, 9, 9}}},
  };
  for (const auto& c : cases) {
    const Outcome r = convert(c.picture, "out.icn", c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    const IconFile icon = read_icon_file(bytes_of(at("out.icn")));
    EXPECT_EQ(icon.rect, c.rect) << c.picture;
    // What the program's load keeps unchanged, and the rows it reads.
    EXPECT_LE(icon.rect.right(), 639);
    EXPECT_LE(icon.rect.bottom(), 187);
    EXPECT_EQ(bytes_of(at("out.icn")).size(), 18u + std::size_t(icon.rect.row_bytes() * icon.rect.rows()));
  }
  const IconFile logo = [&] {
    convert("logo.png", "logo.icn");
    return read_icon_file(bytes_of(at("logo.icn")));
  }();
  // Columns 100 to 103 pad the last byte and must be paper.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 104; ++x) ASSERT_EQ(logo.rows.at(x, y), x < 100 && (x + y) % 2 == 1) << x << "," << y;
}

TEST_F(ConvertFixture, FitScalesDownKeepingProportionAndCropKeepsTheTopLeft) {
  // Twice the page's width, at its full height, with the left half black. --fit halves both sides
  // to 960 x 348, which puts the black edge at column 480 and leaves the rows from 348 on empty.
  make_png(at("big.png"), 1920, 696, {"grey", PNG_COLOR_TYPE_GRAY, 8},
           [](int x, int) { return x < 960 ? Rgba16{0, 0, 0} : Rgba16{0xFFFF, 0xFFFF, 0xFFFF}; });
  ASSERT_EQ(convert("big.png", "fit.pag", {"--fit"}).status, 0);
  const Bitmap fit = read_page_file(bytes_of(at("fit.pag")));
  EXPECT_TRUE(fit.at(0, 0) && fit.at(479, 347) && !fit.at(480, 0) && !fit.at(0, 348));
  ASSERT_EQ(convert("big.png", "crop.pag", {"--crop"}).status, 0);
  const Bitmap crop = read_page_file(bytes_of(at("crop.pag")));
  EXPECT_TRUE(std::all_of(crop.bytes.begin(), crop.bytes.end(), [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(ConvertFixture, PagesAndScreensTradeTheirRows) {
  write("page.pag", write_page_file(sample_page()));
  ASSERT_EQ(convert("page.pag", "top.scn").status, 0);
  // 496 is the last row a screen can start at, since 496 + 200 is 696.
  ASSERT_EQ(convert("page.pag", "low.scn", {"--row", "496"}).status, 0);
  const Bitmap page = sample_page();
  const Bitmap top = read_screen_file(bytes_of(at("top.scn")));
  const Bitmap low = read_screen_file(bytes_of(at("low.scn")));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(top.at(x, y), page.at(x, y));
      ASSERT_EQ(low.at(x, y), page.at(x, 496 + y));
    }
  ASSERT_EQ(convert("low.scn", "back.pag", {"--row", "496"}).status, 0);
  const Bitmap back = read_page_file(bytes_of(at("back.pag")));
  // A screen holds 640 columns, so columns 640 to 959 of the page are gone after the trip, and the
  // rows above 496 are blank.
  for (int y = 0; y < 696; ++y)
    for (int x = 0; x < 960; ++x) ASSERT_EQ(back.at(x, y), y >= 496 && x < 640 && page.at(x, y));
}

TEST_F(ConvertFixture, AScreenSavedFromMemoryWithItsHeaderConvertsAsAScreen) {
  Bitmap screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  screen.set(100, 100);
  std::vector<uint8_t> file = write_screen_file(screen);
  // Seven bytes in front make the file 16391 long; the picture is its last 16384 bytes, and the
  // screen written at the end has no such header.
  file.insert(file.begin(), {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40});
  write("memory.scn", file);
  ASSERT_EQ(convert("memory.scn", "memory.png").status, 0);
  ASSERT_EQ(convert("memory.png", "plain.scn").status, 0);
  EXPECT_EQ(bytes_of(at("plain.scn")), write_screen_file(screen));
}

TEST_F(ConvertFixture, RefusalsSayWhyInOneLineAndLeaveNoFileBehind) {
  make_png(at("big.png"), 961, 10, {"grey", PNG_COLOR_TYPE_GRAY, 8}, [](int, int) { return Rgba16{}; });
  make_png(at("small.png"), 50, 10, {"grey", PNG_COLOR_TYPE_GRAY, 8}, [](int, int) { return Rgba16{}; });
  std::vector<uint8_t> good = bytes_of(at("small.png"));
  // PNG's closing chunk takes 12 bytes, so dropping 30 also damages the chunk before it, while the
  // signature at the start still marks the file as PNG.
  write("cut.png", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size()) - 30));
  write("text.png", {'h', 'e', 'l', 'l', 'o', '\n'});
  // A text chunk that claims 2 GB in a file of 50 bytes: refused before
  // anything is allocated for it.
  std::vector<uint8_t> huge(good.begin(), good.begin() + 33);
  // The 33 bytes kept are the 8-byte signature and the 25-byte IHDR chunk. The length 0x7FFFFFF0
  // is within PNG's limit of 2^31 - 1, so it shows as wrong only against the size of the file.
  huge.insert(huge.end(), {0x7F, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't', 'a', 0, 'b'});
  write("huge.png", huge);
  write("locked.png", good);
  ::chmod(at("locked.png").c_str(), 0);
  write("page.pag", write_page_file(sample_page()));
  write("huge.scn", std::vector<uint8_t>(1 << 20, 0));
  const bool root = ::geteuid() == 0;
  const struct {
    const char* in;
    const char* out;
    std::vector<std::string> options;
    int status;
    std::string message;  // after "vellomatic-convert: IN: "
  } cases[] = {
      {"big.png", "x.pag", {}, 1,
       "the picture is 961 x 10 pixels, larger than a page (960 x 696); use --fit or --crop"},
      {"small.png", "x.scn", {"--at", "600,0"}, 1,
       "the picture is 50 x 10 pixels: at 600,0 it runs past a screen (640 x 200); use --fit or --crop"},
      {"text.png", "x.pag", {}, 1, "not a PNG picture"},
      {"cut.png", "x.pag", {}, 1, "the PNG picture is damaged or cut short"},
      {"huge.png", "x.pag", {}, 1,
       "the PNG picture is damaged or cut short (a chunk runs past the end of the file)"},
      {"missing.png", "x.pag", {}, 1, "cannot read: No such file or directory"},
      {"locked.png", "x.pag", {}, 1, "cannot read: Permission denied"},
      {"page.pag", "no/such/folder/x.png", {}, 1, "cannot write: No such file or directory"},
      {"huge.scn", "x.png", {}, 1, "not a screen file: more than 16512 bytes"},
  };
  for (const auto& c : cases) {
    if (root && std::string(c.in) == "locked.png") continue;  // root reads it anyway
    // Listed after the inputs exist, so the comparison below also catches a partial or temporary
    // file that a refused run leaves.
    const auto before = files();
    const Outcome r = convert(c.in, c.out, c.options);
    EXPECT_EQ(r.status, c.status) << c.in;
    // The error names the file at fault: the output when its folder does not exist, which is the
    // one case with a slash in out, and otherwise the input.
    const std::string named = std::string(c.out).find('/') != std::string::npos ? c.out : c.in;
    const std::string expected = "vellomatic-convert: " + at(named).string() + ": " + c.message;
    EXPECT_EQ(r.err.substr(0, expected.size()), expected) << c.in;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(files(), before) << c.in;
  }
}

TEST_F(ConvertFixture, AFailedConversionLeavesTheOldOutputAsItWas) {
  write("text.png", {'n', 'o'});
  write("old.pag", {1, 2, 3});
  EXPECT_EQ(convert("text.png", "old.pag").status, 1);
  EXPECT_EQ(bytes_of(at("old.pag")), (std::vector<uint8_t>{1, 2, 3}));
  // A read-only output is not replaced either.
  write("page.pag", write_page_file(sample_page()));
  write("locked.png", {9});
  ::chmod(at("locked.png").c_str(), 0444);
  // Replacing a file by a rename needs write permission on the folder, not on the file, so mode
  // 0444 alone would not prevent it. This check has no exception for root either.
  const Outcome r = convert("page.pag", "locked.png");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
  EXPECT_EQ(bytes_of(at("locked.png")), std::vector<uint8_t>{9});
}

TEST_F(ConvertFixture, UsageErrorsExitWithTwo) {
  write("page.pag", write_page_file(sample_page()));
  // An empty file is no PNG, so reading it would end in 1. Expecting 2 means that the command line
  // is judged before the input is read.
  write("p.png", {});
  // Several cases sit just past a limit: 101 percent, column 960 of a page that ends at 959, and
  // row 497, from which 200 rows would end at 697. Others combine options that exclude one
  // another, such as --fit and --crop, or give one that does not suit the formats, such as --row
  // with a PNG output.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"one.pag"},
      {"a.pag", "b.png", "c.png"},
      {"a.bmp", "b.png"},
      {"page.pag", "x.pag"},
      {"page.pag", "x.icn"},
      {"--dither", "floyd", "page.pag", "x.png"},
      {"--dither", "atkinson", "p.png", "x.pag"},
      {"--threshold", "101", "p.png", "x.pag"},
      {"--threshold", "40", "--dither", "bayer", "p.png", "x.pag"},
      {"--fit", "--crop", "p.png", "x.pag"},
      {"--at", "960,0", "p.png", "x.pag"},
      {"--at", "4,0", "p.png", "x.icn"},
      {"--at", "1", "p.png", "x.pag"},
      {"--row", "497", "page.pag", "x.scn"},
      {"--row", "5", "page.pag", "x.png"},
      {"--ink", "white", "--paper", "white", "page.pag", "x.png"},
      {"--ink", "#12345", "page.pag", "x.png"},
      {"--frobnicate", "page.pag", "x.png"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> full;
    for (const std::string& a : args) full.push_back(a.find('.') != std::string::npos && a[0] != '#' ? at(a).string() : a);
    const Outcome r = run(full);
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_EQ(r.err.rfind("vellomatic-convert: ", 0), 0u) << line;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << r.err;
  }
  EXPECT_FALSE(fs::exists(at("x.png")));
  EXPECT_FALSE(fs::exists(at("x.pag")));
}

// Both options stand alone without files, end in 0 and answer in out. For the version just the
// leading name is fixed, so a new number does not break the test.
TEST_F(ConvertFixture, HelpAndVersion) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: vellomatic-convert"), std::string::npos);
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("vellomatic-convert ", 0), 0u);
}

}  // namespace
}  // namespace convert
