// SPDX-License-Identifier: MIT
// Files brought into a drive's folder: what kind they are, the names they
// take, that nothing there is ever replaced, and pictures made pages byte
// for byte as vellomatic-convert makes them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "host/testing/file_bytes.h"
#include "host/testing/temp_folder.h"
#include "host/transfer/arrival.h"
#include "tests/tools_convert/png_maker.h"
#include "tools/convert/convert.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/page_file.h"

namespace transfer {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using host::testing::file_bytes;
using host::testing::write_file_bytes;

// Drives the arrival code against real temporary folders: inputs are built as bytes, handed to a
// destination made from a folder, and the folder is read back to see what came of them. Kinds are
// checked first, then naming and refusals, then pictures, where the converter is run in the same
// process and its output file serves as the expected answer. The small helpers here make the
// inputs and list the folders. Refusals are expected as TransferError, and their wording is
// checked in most of those tests.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Without VELLO_SOURCE_DIR the fonts are looked for under the working directory, so the tests then
// have to run from the top of the source tree.
fs::path shipped_font(const char* name) {
  const char* root = std::getenv("VELLO_SOURCE_DIR");
  return fs::path(root ? root : ".") / "fonts" / name;
}

// A set makes the comparison independent of the order in which the directory is listed. Hidden
// files are listed too, so a leftover temporary file shows up.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A full-size page in the converter's own format, with one dot so that it is not blank.
Bytes page_with_a_dot() {
  convert::Bitmap page(convert::PAGE_WIDTH, convert::PAGE_HEIGHT);
  page.set(100, 100);
  return convert::write_page_file(page);
}

TEST(file_kind, told_by_contents_then_name) {
  host::testing::TempFolder folder;
  const fs::path png = folder.path() / "p.png";
  convert::testing::make_png(png, 3, 2, {"rgb8", PNG_COLOR_TYPE_RGB, 8}, [](int, int) { return convert::testing::Rgba16{}; });
  const Bytes icon = convert::write_icon_file({convert::icon_rect_at(8, 8, 16, 2), convert::Bitmap(16, 2)});
  // Names and contents disagree on purpose. PNG bytes count under a .dat name, while plain text
  // called photo.png is neither a picture nor a text. For text the name decides: letter.t80 is
  // one, data.bin is not. The short or damaged .pag, .fnt and .scn files show that an extension
  // alone is not enough for those kinds.
  struct Case {
    const char* name;
    Bytes bytes;
    FileKind kind;
  } cases[] = {
      {"photo.dat", file_bytes(png), FileKind::Png},
      {"photo.png", text("not a picture at all"), FileKind::Other},
      {"shot.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, FileKind::Jpeg},
      {"mine.bin", page_with_a_dot(), FileKind::Page},
      {"page.pag", Bytes(100, 0), FileKind::Other},  // cut short: the program would refuse it
      {"thing.icn", icon, FileKind::Icon},
      {"SYSTEM08.FNT", file_bytes(shipped_font("SYSTEM08.FNT")), FileKind::BitmapFont},
      {"roman", file_bytes(shipped_font("ROMAN.VEC")), FileKind::StrokedFont},
      {"broken.fnt", text("FNT but not one"), FileKind::Other},
      {"SCRN01.SCN", Bytes(16384, 0x55), FileKind::Screen},
      {"short.scn", Bytes(1000, 0), FileKind::Other},
      {"letter.t80", text("DEAR SIR"), FileKind::Text},
      {"notes.txt", text("hello"), FileKind::Text},
      {"data.bin", text("\x01\x02"), FileKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(kind_of(c.name, c.bytes), c.kind) << c.name;
}

TEST(bring_in_file, takes_its_short_name_and_says_so) {
  host::testing::TempFolder folder;
  const Arrival a = bring_in_file(folder_destination(folder.path()), "Holiday notes.txt", text("sun"));
  // The space is dropped, six letters are kept in capitals, and a number makes up the eight.
  EXPECT_EQ(a.name, "HOLIDA~1.TXT");
  EXPECT_EQ(a.kind, FileKind::Text);
  EXPECT_EQ(a.bytes, 3u);
  EXPECT_EQ(file_bytes(folder.path() / "HOLIDA~1.TXT"), text("sun"));
  EXPECT_EQ(arrival_note(a), "Holiday notes.txt arrived on C: as HOLIDA~1.TXT (a text)");
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"HOLIDA~1.TXT"}) << "no hidden file is left";
}

// Whatever holds a name in the folder (a file in another case, a link, a
// pipe, a folder, a file DOS is making) keeps it; the file arriving takes
// the next name of its series.
TEST(bring_in_file, never_replaces_what_is_on_the_drive) {
  host::testing::TempFolder folder;
  const fs::path& c = folder.path();
  // Lower case matters here: on a file system that tells case apart, PAGE1.PAG would be a second
  // file unless the names are compared without case.
  write_file_bytes(c / "page1.pag", text("old"));
  // The link below points here, so a write that followed README.TXT would change these bytes.
  const fs::path outside = c / "outside-target";
  write_file_bytes(outside, text("keep"));
  fs::create_symlink(outside, c / "README.TXT");
  // A pipe opened for writing can block until someone reads it, so the arrival must pass it by
  // without opening it that way.
  ASSERT_EQ(::mkfifo((c / "PIPE.DAT").c_str(), 0644), 0);
  fs::create_directory(c / "WORK");
  Destination to = folder_destination(c);
  // SAVED.PAG is not in the folder at all; this callback alone holds the name.
  to.being_made = [](const std::string& name) { return name == "SAVED.PAG"; };
  const struct {
    const char* host;
    const char* arrives_as;
  } cases[] = {
      {"PAGE1.PAG", "PAGE1~1.PAG"}, {"readme.txt", "README~1.TXT"}, {"pipe.dat", "PIPE~1.DAT"},
      {"work", "WORK~1"},           {"saved.pag", "SAVED~1.PAG"},
  };
  // A base name of six letters or fewer is kept whole before the ~1, and a name without an
  // extension stays without one.
  for (const auto& k : cases) EXPECT_EQ(bring_in_file(to, k.host, text("new")).name, k.arrives_as) << k.host;
  EXPECT_EQ(file_bytes(c / "page1.pag"), text("old"));
  EXPECT_EQ(file_bytes(outside), text("keep"));
  EXPECT_TRUE(fs::is_symlink(c / "README.TXT"));
  EXPECT_TRUE(fs::is_fifo(c / "PIPE.DAT"));
}

TEST(bring_in_file, refuses_what_does_not_fit_and_leaves_nothing) {
  host::testing::TempFolder folder;
  Destination to = folder_destination(folder.path());
  // Two bytes of room against the five of "three".
  to.free_bytes = 2;
  try {
    bring_in_file(to, "big.txt", text("three"));
    // Without this line a missing exception would go unnoticed, as the catch below would just be
    // passed over.
    FAIL() << "a file larger than the room left arrived";
  } catch (const TransferError& e) {
    EXPECT_STREQ(e.what(), "there is no room for it on C: (2 bytes free)");
  }
  EXPECT_TRUE(names_in(folder.path()).empty());
  // A folder that does not exist is refused when the destination is made, before there is a file
  // to bring in.
  EXPECT_THROW(folder_destination(folder.path() / "missing"), TransferError);
}

// A raster as a browser decodes it (red, green, blue, alpha) and as the
// PNG reader gives it (grey, alpha) make the page that vellomatic-convert
// writes for the PNG file of the same pixels.
TEST(bring_in_picture, makes_the_page_the_converter_makes) {
  host::testing::TempFolder folder;
  const int w = 40, h = 30;
  const auto pixel = [](int x, int y) {
    // Multiplying by 257 repeats the byte in both halves, 0xAB giving 0xABAB, so the top byte
    // taken for the raster equals the 8-bit sample in the PNG.
    const auto v = [](int n) { return uint16_t((n & 0xFF) * 257); };
    // The first ten rows are opaque; below them alpha changes with x and wraps, 20 * 13 = 260
    // giving 4, so the blending of half-clear pixels is compared as well.
    return convert::testing::Rgba16{v(x * 7), v(y * 9 + x), v(x * y), v(y < 10 ? 255 : x * 13)};
  };
  const fs::path png = folder.path() / "In Colour.png";
  convert::testing::make_png(png, w, h, {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8}, pixel);
  std::ostringstream out, err;
  ASSERT_EQ(convert::run_convert({png.string(), (folder.path() / "tool.pag").string()}, out, err), 0) << err.str();
  const Bytes expected = file_bytes(folder.path() / "tool.pag");

  Bytes rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = pixel(x, y);
      rgba.insert(rgba.end(), {uint8_t(p.r >> 8), uint8_t(p.g >> 8), uint8_t(p.b >> 8), uint8_t(p.a >> 8)});
    }
  // A folder of its own keeps the PNG and the tool's page out of the way of the arriving name.
  const fs::path c = folder.path() / "c";
  fs::create_directory(c);
  const Arrival a = bring_in_picture(folder_destination(c), "In Colour.png", {w, h, convert::PixelLayout::Rgba, rgba});
  // The name is shortened from the picture's, but the extension is that of the page it became.
  EXPECT_EQ(a.name, "INCOLO~1.PAG");
  EXPECT_TRUE(a.converted);
  EXPECT_EQ(arrival_note(a), "In Colour.png arrived on C: as INCOLO~1.PAG, a page made of the picture");
  // Compares the whole file, so a difference in scaling, grey or threshold of even one dot fails.
  EXPECT_EQ(file_bytes(c / a.name), expected);
  EXPECT_EQ(kind_of(a.name, file_bytes(c / a.name)), FileKind::Page);
}

TEST(picture_page, refuses_rasters_that_do_not_hold_their_pixels) {
  // Sixteen bytes, enough for 2 x 2 pixels of four channels; the 2 x 3 case below would need 24.
  const Bytes four(4 * 4, 0);
  const Bytes wide(4000, 0);  // a span does not keep a temporary alive: name the pixels
  // The 100000 x 1000 raster also has too few bytes, yet the answer must be about its size. The
  // 2000 x 1 one has exactly its 4000 bytes, two per pixel, and is refused just for being wider
  // than a page.
  const struct {
    Raster raster;
    const char* says;
  } cases[] = {
      {{0, 0, convert::PixelLayout::Rgba, {}}, "no pixels"},
      {{2, 3, convert::PixelLayout::Rgba, four}, "do not match"},
      {{100000, 1000, convert::PixelLayout::Rgba, four}, "more than can be read"},
      {{2000, 1, convert::PixelLayout::GreyAlpha, wide}, "use --fit or --crop"},
  };
  for (const auto& c : cases) {
    try {
      picture_page(c.raster);
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
      ADD_FAILURE() << c.says;
    } catch (const TransferError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // The same 2000-pixel raster is accepted once fitting is asked for, and comes out at the page's
  // width of 960.
  convert::PictureOptions fit;
  fit.fit = true;
  EXPECT_EQ(picture_page({2000, 1, convert::PixelLayout::GreyAlpha, wide}, fit).width, 960);
}

}  // namespace
}  // namespace transfer
