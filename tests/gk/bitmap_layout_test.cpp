// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gk/raster/blit.h"
#include "gk/raster/image.h"
#include "gk/raster/paint.h"
#include "tests/gk/reference_raster.h"

namespace gk::testing {
namespace {

// Fills, copies and image gets and puts on off-screen bitmaps whose rows
// lie in memory in different ways: end to end, in banks, with gaps, bottom
// up, or end to end with a break. Block-wise paths find their blocks from
// the row table; each layout must give the dots the plain model gives.

constexpr uint32_t TABLE_AT = 0x10000, DESC_AT = 0x0F000;

struct Layout {
  const char* name;
  int width, rows, bytes_per_row;
  // Linear address of row y.
  uint32_t (*row)(int y, int bytes_per_row);
};

const Layout LAYOUTS[] = {
    {"end to end", 83, 37, 11, [](int y, int b) { return 0x20000u + uint32_t(y * b); }},
    {"two banks", 160, 40, 20,
     [](int y, int b) { return 0x30000u + uint32_t((y & 1) * 0x2000 + (y >> 1) * b); }},
    {"four banks", 64, 33, 8,
     [](int y, int b) { return 0x40000u + uint32_t((y & 3) * 0x1000 + (y >> 2) * b); }},
    {"gaps", 72, 30, 9, [](int y, int b) { return 0x50000u + uint32_t(y * (b + 3)); }},
    {"bottom up", 96, 30, 12, [](int y, int b) { return 0x60000u + uint32_t((29 - y) * b); }},
    {"broken run", 88, 30, 11,
     [](int y, int b) { return 0x70000u + uint32_t(y * b + (y >= 13 ? 40 : 0)); }},
    // Rows long enough for the unrolled whole-row moves, with a tail.
    {"wide, two banks", 704, 9, 88,
     [](int y, int b) { return 0x80000u + uint32_t((y & 1) * 0x1000 + (y >> 1) * b); }},
    {"wide, end to end", 704, 9, 88, [](int y, int b) { return 0x8C000u + uint32_t(y * b); }},
    {"page rows", 960, 7, 120, [](int y, int b) { return 0x88000u + uint32_t(y * b); }},
};

struct BitmapLayouts : ::testing::Test {
  std::unique_ptr<pc::Memory> owned = std::make_unique<pc::Memory>();
  pc::Memory& mem = *owned;
  uint32_t seed = 1;

  // A bitmap of `layout` with its descriptor at `desc`, its table after it.
  pc::FarPtr bitmap(const Layout& layout, uint32_t desc = DESC_AT, uint32_t table = TABLE_AT) {
    const BitmapDescWords d{0, 0, 0, 0, uint16_t(layout.bytes_per_row), uint16_t(layout.width),
                            uint16_t(layout.rows), 0, 0, 1, 1, uint16_t(table & 15),
                            uint16_t(table >> 4)};
    mem.write_record(desc, d);
    for (int y = 0; y < layout.rows; ++y) {
      const uint32_t at = layout.row(y, layout.bytes_per_row);
      mem.write_far(table + uint32_t(4 * y), pc::FarPtr{uint16_t(at & 15), uint16_t(at >> 4)});
    }
    return pc::FarPtr{uint16_t(desc & 15), uint16_t(desc >> 4)};
  }
  // Irregular dots over the rows and the bytes around them.
  void scribble(const Layout& layout) {
    for (int y = 0; y < layout.rows; ++y)
      for (int i = -4; i < layout.bytes_per_row + 4; ++i) {
        seed = seed * 1103515245u + 12345u;
        mem.write8(layout.row(y, layout.bytes_per_row) + uint32_t(i), uint8_t(seed >> 16));
      }
  }
  // The bytes around and between the rows that belong to no row, which
  // nothing may change.
  std::vector<uint8_t> margins(const Layout& layout) {
    uint32_t low = UINT32_MAX, high = 0;
    for (int y = 0; y < layout.rows; ++y) {
      low = std::min(low, layout.row(y, layout.bytes_per_row));
      high = std::max(high, layout.row(y, layout.bytes_per_row) + uint32_t(layout.bytes_per_row));
    }
    std::vector<bool> in_row(high - low + 8, false);
    for (int y = 0; y < layout.rows; ++y)
      for (int i = 0; i < layout.bytes_per_row; ++i)
        in_row[layout.row(y, layout.bytes_per_row) - low + uint32_t(i) + 4] = true;
    std::vector<uint8_t> out;
    for (uint32_t at = low - 4; at < high + 4; ++at)
      if (!in_row[at - low + 4]) out.push_back(mem.read8(at));
    return out;
  }
};

std::string describe(const Area& a) {
  return "(" + std::to_string(a.left) + "," + std::to_string(a.top) + ")-(" +
         std::to_string(a.right) + "," + std::to_string(a.bottom) + ")";
}

// Rectangles inside, across the edges, narrow and wide, on and off the
// byte grid, one row and one dot.
constexpr Area FILL_RECTS[] = {
    {0, 0, 1000, 1000}, {3, 1, 60, 20}, {8, 2, 15, 28}, {-5, 5, 6, 6},
    {1, 0, 70, 0},      {9, 9, 9, 9},   {0, 3, 47, 29}, {17, 4, 81, 18},
};
constexpr int FILL_PATTERNS[] = {1, 2, 8, 12, 23};

TEST_F(BitmapLayouts, RectangleFillsMatchTheModel) {
  for (const Layout& layout : LAYOUTS) {
    const pc::FarPtr desc = bitmap(layout);
    for (int mode = 0; mode < 8; ++mode)
      for (const Area& r : FILL_RECTS)
        for (int pattern : FILL_PATTERNS) {
          SCOPED_TRACE(std::string(layout.name) + " fill " + describe(r) + " pattern " +
                       std::to_string(pattern) + " mode " + std::to_string(mode));
          scribble(layout);
          Dots expected = read_dots(mem, desc);
          const std::vector<uint8_t> outside = margins(layout);
          reference_paint(expected, r, Area{0, 0, 10000, 10000}, mode, [](int, int) { return true; },
                          [&](int x, int y) { return pattern_dot(pattern, x, y); });
          Surface s(mem, desc);
          paint_rect(s, ClipRect{r.left, r.top, r.right, r.bottom}, Ink::of_pattern(pattern),
                     WriteMode(mode));
          ASSERT_TRUE(read_dots(mem, desc) == expected);
          ASSERT_EQ(margins(layout), outside);
        }
  }
}

// Copies between every two layouts (and within one): whole rows on the
// byte grid, runs on and off it, sources and places past the edges.
TEST_F(BitmapLayouts, CopiesMatchTheModel) {
  struct Placement {
    Area from, to;  // `to` places the corner only
  };
  const Placement placements[] = {
      {{0, 0, 1000, 1000}, {0, 0, 0, 0}}, {{0, 2, 64, 20}, {8, 5, 8, 5}},
      {{3, 1, 50, 29}, {11, 0, 11, 0}},   {{-6, -3, 40, 12}, {0, 4, 0, 4}},
      {{16, 0, 80, 40}, {-8, 2, -8, 2}},  {{5, 5, 6, 30}, {70, 1, 70, 1}},
      // Whole rows one dot and seven dots off the byte grid.
      {{5, 0, 1000, 1000}, {4, 1, 4, 1}}, {{0, 0, 1000, 1000}, {7, 0, 7, 0}},
  };
  for (const Layout& from_layout : LAYOUTS)
    for (const Layout& to_layout : LAYOUTS) {
      const pc::FarPtr src = bitmap(from_layout);
      const pc::FarPtr dst =
          &from_layout == &to_layout ? src : bitmap(to_layout, DESC_AT + 0x100, TABLE_AT + 0x400);
      for (int mode = 0; mode < 8; ++mode)
        for (const Placement& p : placements) {
          SCOPED_TRACE(std::string(from_layout.name) + " to " + to_layout.name + " copy " +
                       describe(p.from) + " at " + describe(p.to) + " mode " + std::to_string(mode));
          scribble(from_layout);
          scribble(to_layout);
          const Dots source = read_dots(mem, src);
          Dots expected = read_dots(mem, dst);
          const std::vector<uint8_t> outside = margins(to_layout);
          reference_copy(source, expected, p.from, p.to, Area{0, 0, 10000, 10000}, mode);
          Surface s(mem, src), d(mem, dst);
          copy_bits(s, d, Box{p.from.left, p.from.top, p.from.right, p.from.bottom},
                    Box{p.to.left, p.to.top, p.to.right, p.to.bottom}, ClipRect{0, 0, 10000, 10000},
                    WriteMode(mode));
          ASSERT_TRUE(read_dots(mem, dst) == expected);
          ASSERT_EQ(margins(to_layout), outside);
        }
    }
}

// An image saved from each layout and put back on each, on and off the
// byte grid: the saved bytes are the dots with 0 past the width, and the
// put gives the model's dots.
TEST_F(BitmapLayouts, ImagesSavedAndPutMatchTheModel) {
  constexpr uint32_t BUFFER = 0x90000;
  const Area saves[] = {{0, 0, 1000, 1000}, {8, 3, 40, 20}, {5, 1, 61, 17}};
  const Area places[] = {{0, 0, 1000, 1000}, {16, 2, 1000, 1000}, {3, 5, 30, 12}, {-9, -2, 50, 50}};
  for (const Layout& from_layout : LAYOUTS)
    for (const Area& saved : saves) {
      const pc::FarPtr src = bitmap(from_layout);
      scribble(from_layout);
      const Dots source = read_dots(mem, src);
      Surface s(mem, src);
      const Box box{saved.left, saved.top, saved.right, saved.bottom};
      save_image(s, box, mem, BUFFER);
      const ImageHeader h = image_header(s, box);
      for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < 8 * h.bytes_per_row; ++x) {
          const bool on = (mem.read8(BUFFER + 6 + uint32_t(y * h.bytes_per_row + x / 8)) >> (7 - (x & 7))) & 1;
          ASSERT_EQ(on, x < h.width && source.at(saved.left + x, saved.top + y))
              << from_layout.name << " save " << describe(saved) << " at " << x << "," << y;
        }
      for (const Layout& to_layout : LAYOUTS) {
        if (h.width > to_layout.width || h.height > to_layout.rows) continue;
        const pc::FarPtr dst = bitmap(to_layout, DESC_AT + 0x100, TABLE_AT + 0x400);
        for (int mode = 0; mode < 8; ++mode)
          for (const Area& place : places) {
            SCOPED_TRACE(std::string(from_layout.name) + " save " + describe(saved) + " put on " +
                         to_layout.name + " at " + describe(place) + " mode " + std::to_string(mode));
            scribble(to_layout);
            Dots expected = read_dots(mem, dst);
            const std::vector<uint8_t> outside = margins(to_layout);
            const Area covered{place.left, place.top, std::min(place.right, place.left + h.width - 1),
                               std::min(place.bottom, place.top + h.height - 1)};
            reference_paint(expected, covered, Area{0, 0, 10000, 10000}, mode,
                            [](int, int) { return true; }, [&](int x, int y) {
                              return source.at(saved.left + x - place.left, saved.top + y - place.top);
                            });
            Surface d(mem, dst);
            put_image(d, ClipRect{0, 0, 10000, 10000}, Box{place.left, place.top, place.right, place.bottom},
                      mem, BUFFER, WriteMode(mode));
            ASSERT_TRUE(read_dots(mem, dst) == expected);
            ASSERT_EQ(margins(to_layout), outside);
          }
      }
    }
}

// Saves of whole bytes go into the buffer as one run, in chunks on the
// host's 32-byte grid that join the end of one row to the start of the
// next. Every place of the buffer on that grid, rows of every length on it
// (a multiple of 32, of 16, of 8, odd), one row to many, a part of each
// row, and rows at either end of memory: the buffer holds exactly the
// rows' bytes and nothing around it changes.
TEST_F(BitmapLayouts, WholeByteSavesInEveryPlaceOnTheGrid) {
  const Layout layouts[] = {
      {"screen banks", 640, 23, 80,
       [](int y, int b) { return 0x30000u + uint32_t((y & 1) * 0x2000 + (y >> 1) * b); }},
      {"48 end to end", 384, 9, 48, [](int y, int b) { return 0x20000u + uint32_t(y * b); }},
      {"64 with gaps", 512, 9, 64, [](int y, int b) { return 0x20000u + uint32_t(y * (b + 5)); }},
      {"120 bottom up", 960, 9, 120, [](int y, int b) { return 0x20000u + uint32_t((8 - y) * b); }},
      {"33 end to end", 264, 9, 33, [](int y, int b) { return 0x20000u + uint32_t(y * b); }},
      // Bottom up, so that a row joined to the next lies at the very end
      // of memory, or the next row at its very start.
      {"at the start of memory", 640, 9, 80, [](int y, int b) { return uint32_t((8 - y) * b) + 3; }},
      {"at the end of memory", 640, 9, 80,
       [](int y, int b) { return pc::MEMORY_SIZE - uint32_t((y + 1) * b); }},
  };
  constexpr uint32_t BUFFER = 0x90000;
  for (const Layout& layout : layouts) {
    const pc::FarPtr desc = bitmap(layout);
    scribble(layout);
    Surface s(mem, desc);
    // Whole rows, and bytes 2 to 2 + k of them for a run not at a row's start.
    const int whole = layout.bytes_per_row, part = whole - 3;
    for (const int bytes : {whole, part})
      for (const int rows : {1, 2, 3, 4, 5, layout.rows})
        for (uint32_t shift = 0; shift < 32; ++shift) {
          SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(bytes) + " bytes, " +
                       std::to_string(rows) + " rows, buffer +" + std::to_string(shift));
          const int left = bytes == whole ? 0 : 16, top = layout.rows - rows;
          const Box box{left, top, left + 8 * bytes - 1, layout.rows - 1};
          const uint32_t at = BUFFER + shift, size = 6 + uint32_t(bytes * rows);
          for (uint32_t i = 0; i < size + 64; ++i) mem.write8(BUFFER - 32 + i, 0xA5);
          save_image(s, box, mem, at);
          std::vector<uint8_t> expected(size);
          const uint16_t header[] = {uint16_t(8 * bytes), uint16_t(rows), uint16_t(bytes)};
          for (int i = 0; i < 3; ++i) {
            expected[size_t(2 * i)] = uint8_t(header[i]);
            expected[size_t(2 * i + 1)] = uint8_t(header[i] >> 8);
          }
          for (int y = 0; y < rows; ++y)
            for (int i = 0; i < bytes; ++i)
              expected[size_t(6 + y * bytes + i)] =
                  mem.read8(layout.row(top + y, whole) + uint32_t(left / 8 + i));
          std::vector<uint8_t> got(size);
          for (uint32_t i = 0; i < size; ++i) got[i] = mem.read8(at + i);
          ASSERT_EQ(got, expected);
          for (uint32_t i = BUFFER - 32; i < at; ++i) ASSERT_EQ(mem.read8(i), 0xA5) << "before " << i;
          for (uint32_t i = at + size; i < BUFFER + size + 32; ++i)
            ASSERT_EQ(mem.read8(i), 0xA5) << "after " << i;
        }
  }
}

// Image buffers that run past the end of memory wrap to its start, as
// single bytes do; an image lying over the rows it is put on is read as it
// was before the put began.
TEST_F(BitmapLayouts, ImagesThatWrapOrLieOverTheirRows) {
  const Layout& layout = LAYOUTS[0];  // end to end, 83 x 37
  const pc::FarPtr desc = bitmap(layout);
  const Box whole{0, 0, 1000, 1000};
  scribble(layout);
  const Dots source = read_dots(mem, desc);
  Surface s(mem, desc);
  const ImageHeader h = image_header(s, whole);

  // Saved across the end of memory, then put back from there.
  const uint32_t near_end = pc::MEMORY_SIZE - 100;
  save_image(s, whole, mem, near_end);
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x) {
      const uint32_t at = near_end + 6 + uint32_t(y * h.bytes_per_row + x / 8);
      ASSERT_EQ((mem.read8(at) >> (7 - (x & 7))) & 1, source.at(x, y) ? 1 : 0) << x << "," << y;
    }
  for (int mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE("wrapped put, mode " + std::to_string(mode));
    scribble(layout);
    Dots expected = read_dots(mem, desc);
    reference_paint(expected, Area{5, 2, 1000, 1000}, Area{0, 0, 10000, 10000}, mode,
                    [](int, int) { return true; },
                    [&](int x, int y) { return source.at(x - 5, y - 2); });
    put_image(s, ClipRect{0, 0, 10000, 10000}, Box{5, 2, 1000, 1000}, mem, near_end, WriteMode(mode));
    ASSERT_TRUE(read_dots(mem, desc) == expected);
  }

  // An image of 8 x 4 dots whose rows are bytes 2 to 5 of the bitmap's row
  // 2, put at (20, 2): its first row, written to bytes 2 and 3 of row 2,
  // changes the image's first two rows before the later rows are put.
  for (int mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE("put over its own bytes, mode " + std::to_string(mode));
    scribble(layout);
    const uint32_t image = layout.row(2, layout.bytes_per_row) + 2 - 6;
    mem.write16(image, 8);
    mem.write16(image + 2, 4);
    mem.write16(image + 4, 1);
    std::vector<uint8_t> rows;
    for (int y = 0; y < 4; ++y) rows.push_back(mem.read8(image + 6 + uint32_t(y)));
    Dots expected = read_dots(mem, desc);
    reference_paint(expected, Area{20, 2, 27, 5}, Area{0, 0, 10000, 10000}, mode,
                    [](int, int) { return true; },
                    [&](int x, int y) { return (rows[size_t(y - 2)] >> (7 - (x - 20))) & 1; });
    put_image(s, ClipRect{0, 0, 10000, 10000}, Box{20, 2, 1000, 1000}, mem, image, WriteMode(mode));
    ASSERT_TRUE(read_dots(mem, desc) == expected);
  }

  // Saved into a buffer over the bitmap's own rows: the image is the dots
  // as they were before the save wrote anything.
  scribble(layout);
  const Dots original = read_dots(mem, desc);
  const uint32_t over = layout.row(3, layout.bytes_per_row);
  save_image(s, whole, mem, over);
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x) {
      const uint32_t at = over + 6 + uint32_t(y * h.bytes_per_row + x / 8);
      ASSERT_EQ((mem.read8(at) >> (7 - (x & 7))) & 1, original.at(x, y) ? 1 : 0) << x << "," << y;
    }
}

}  // namespace
}  // namespace gk::testing
