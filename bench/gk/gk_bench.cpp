// SPDX-License-Identifier: MIT
// The kernel's hot operations, each through the far call as a program
// makes it, beside a plain memset or memcpy of the bytes it changes: the
// limit no drawing routine can beat.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "gk/call.h"
#include "gk/kernel.h"
#include "gk/raster/lines.h"
#include "pc/bios/bios.h"
#include "pc/machine.h"

// Every heap allocation of the process is counted, so a benchmark can
// report how many one kernel call makes.
std::atomic<uint64_t> allocations{0};

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free is right;
// g++ cannot see that through the replacement and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr uint16_t KERNEL_SEGMENT = 0x3000;
constexpr uint16_t DATA_SEGMENT = 0x4000;
constexpr uint16_t WORK_SEGMENT = 0x5000;
constexpr uint16_t FONT_SEGMENT = 0x6000;
constexpr size_t SCREEN_BYTES = 16000;

struct Pc {
  pc::Machine machine;
  pc::Memory& mem = machine.memory();

  Pc() {
    pc::install_bios(machine);
    gk::install_kernel(machine, KERNEL_SEGMENT);
    call(gk::Op::OPEN_SCREEN, {0, DATA_SEGMENT});
  }
  uint32_t call(gk::Op op, std::initializer_list<uint16_t> words = {}) {
    return gk::call_kernel(machine.cpu(), op, words);
  }
  // A copy or stretch (`op`) in `mode`, its destination rectangle also its
  // clip.
  void blit(gk::Op op, pc::FarPtr src, pc::FarPtr dst, pc::FarPtr from, pc::FarPtr to,
            uint16_t mode = gk::N_REPLACE) {
    call(op, {src.offset, src.segment, dst.offset, dst.segment, from.offset, from.segment,
              to.offset, to.segment, to.offset, to.segment, mode});
  }
  // A KernelRect at `offset` in the data segment.
  pc::FarPtr rect(uint16_t offset, int l, int t, int r, int b) {
    const pc::FarPtr p{offset, DATA_SEGMENT};
    const int v[] = {l, t, r, b};
    for (int i = 0; i < 4; ++i) mem.write16(p.plus(2 * i), uint16_t(v[i]));
    return p;
  }
  // An off-screen bitmap of the screen's size, rows in WORK_SEGMENT.
  pc::FarPtr work_bitmap() {
    const pc::FarPtr desc{0x0100, DATA_SEGMENT}, table{0x0200, DATA_SEGMENT};
    const uint16_t words[] = {0, 0, 0, 0, 80, 640, 200, 0, 0, 1, 1, table.offset, table.segment};
    for (int i = 0; i < 13; ++i) mem.write16(desc.plus(2 * i), words[i]);
    for (int y = 0; y < 200; ++y) mem.write_far(table.plus(4 * y), pc::FarPtr{uint16_t(80 * y), WORK_SEGMENT});
    return desc;
  }
  // An off-screen bitmap of the page's size (960 x 696) at `desc_offset`
  // in the data segment, its rows from `rows_segment` on.
  pc::FarPtr page_bitmap(uint16_t desc_offset, uint16_t table_offset, uint16_t rows_segment) {
    const pc::FarPtr desc{desc_offset, DATA_SEGMENT}, table{table_offset, DATA_SEGMENT};
    const uint16_t words[] = {0, 0, 0, 0, 120, 960, 696, 0, 0, 1, 1, table.offset, table.segment};
    for (int i = 0; i < 13; ++i) mem.write16(desc.plus(2 * i), words[i]);
    for (int y = 0; y < 696; ++y) {
      const uint32_t at = uint32_t(rows_segment) * 16 + uint32_t(120 * y);
      mem.write_far(table.plus(4 * y), pc::FarPtr{uint16_t(at & 15), uint16_t(at >> 4)});
    }
    return desc;
  }
  pc::FarPtr screen_bitmap() {
    const pc::FarPtr cell{0x0040, DATA_SEGMENT};
    call(gk::Op::GET_SCREEN_BITMAP, {cell.offset, cell.segment});
    return mem.read_far(cell);
  }
};

void BM_Plot(benchmark::State& state) {
  Pc pc;
  pc.call(gk::Op::SET_PEN_MODE, {gk::N_INVERT});
  uint16_t x = 0;
  for (auto _ : state) {
    pc.call(gk::Op::PLOT, {x, 100});
    x = uint16_t((x + 1) % 640);
  }
}
BENCHMARK(BM_Plot);

void BM_FillRectFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr all = pc.rect(0, 0, 0, 639, 199);
  for (auto _ : state) pc.call(gk::Op::FILL_RECT, {all.offset, all.segment, 23});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_FillRectFullScreen);

// 1000 characters of the 8 x 8 system font (or `font_file`), in lines of
// 80 across the screen: 8000 bytes of video memory for the system font; in
// the text face `face`.
void draw_string_1000(benchmark::State& state, uint16_t face,
                      const std::string& font_file = "SYSTEM08.FNT") {
  Pc pc;
  std::ifstream in(std::string(VELLO_FONTS_DIR) + "/" + font_file, std::ios::binary);
  const std::vector<char> font((std::istreambuf_iterator<char>(in)), {});
  if (font.empty()) {
    state.SkipWithError((font_file + " not found").c_str());
    return;
  }
  std::memcpy(pc.mem.span(pc::FarPtr{0, FONT_SEGMENT}.linear(), uint32_t(font.size())).data(),
              font.data(), font.size());
  pc.call(gk::Op::SET_FONT, {0, FONT_SEGMENT});
  pc.call(gk::Op::SET_TEXT_FACE, {face});
  const pc::FarPtr text{0x1000, DATA_SEGMENT};
  std::string line(80, 'x');
  for (int i = 0; i < 80; ++i) line[size_t(i)] = char('A' + i % 26);
  pc.mem.write_string(text.linear(), line);
  for (auto _ : state) {
    for (int row = 0; row < 12; ++row) {
      pc.call(gk::Op::MOVE_TO, {0, uint16_t(8 + 8 * row)});
      pc.call(gk::Op::DRAW_STRING, {text.offset, text.segment, 127});
    }
    pc.call(gk::Op::MOVE_TO, {0, 8 + 8 * 12});
    pc.call(gk::Op::DRAW_TEXT, {text.offset, text.segment, 127, 0, 40});
  }
  state.SetItemsProcessed(int64_t(state.iterations() * 1000));
}

void BM_DrawString1000(benchmark::State& state) { draw_string_1000(state, 0); }
BENCHMARK(BM_DrawString1000);

// The same in bold italic, underlined: every row sheared, some two bytes.
void BM_DrawString1000Styled(benchmark::State& state) {
  draw_string_1000(state, gk::text::FACE_BOLD | gk::text::FACE_ITALIC | gk::text::FACE_UNDERLINE);
}
BENCHMARK(BM_DrawString1000Styled);

// The same lines in the proportional serif the program loads at start-up:
// glyphs up to 12 dots wide, two bytes a row, most off the byte grid.
void BM_DrawString1000Serif(benchmark::State& state) {
  draw_string_1000(state, gk::text::FACE_PROPORTIONAL, "A1210.FNT");
}
BENCHMARK(BM_DrawString1000Serif);

void BM_CopyBitsFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr all = pc.rect(0, 0, 0, 640, 200);
  for (auto _ : state)
    pc.blit(gk::Op::COPY_BITS, screen, work, all, all);
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_CopyBitsFullScreen);

// A quarter of the screen scaled up to all of it.
void BM_StretchBitsFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr from = pc.rect(0, 0, 0, 320, 100), to = pc.rect(8, 0, 0, 640, 200);
  for (auto _ : state)
    pc.blit(gk::Op::STRETCH_BITS, work, screen, from, to);
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_StretchBitsFullScreen);

void BM_EraseRectFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr all = pc.rect(0, 0, 0, 639, 199);
  for (auto _ : state) pc.call(gk::Op::ERASE_RECT, {all.offset, all.segment});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_EraseRectFullScreen);

// The whole screen inverted: a solid fill in N Invert.
void BM_InvertRectFullScreen(benchmark::State& state) {
  Pc pc;
  pc.call(gk::Op::SET_FILL_MODE, {gk::N_INVERT});
  const pc::FarPtr all = pc.rect(0, 0, 0, 639, 199);
  for (auto _ : state) pc.call(gk::Op::FILL_RECT, {all.offset, all.segment, 1});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_InvertRectFullScreen);

// A pattern laid over the screen in N Overlay, off the byte grid at both ends.
void BM_PatternOverlayScreen(benchmark::State& state) {
  Pc pc;
  pc.call(gk::Op::SET_FILL_MODE, {gk::N_OVERLAY});
  const pc::FarPtr all = pc.rect(0, 3, 0, 636, 199);
  for (auto _ : state) pc.call(gk::Op::FILL_RECT, {all.offset, all.segment, 2});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_PatternOverlayScreen);

// The page (960 x 696, 83520 bytes) copied to a second page bitmap.
void BM_CopyBitsPage(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr a = pc.page_bitmap(0x2000, 0x2100, 0x7000);
  const pc::FarPtr b = pc.page_bitmap(0x3000, 0x3100, 0x8800);
  const pc::FarPtr all = pc.rect(0, 0, 0, 960, 696);
  for (auto _ : state)
    pc.blit(gk::Op::COPY_BITS, a, b, all, all);
  state.SetBytesProcessed(int64_t(state.iterations() * 83520));
}
BENCHMARK(BM_CopyBitsPage);

void BM_SaveImageFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr all = pc.rect(0, 0, 0, 639, 199);
  for (auto _ : state) pc.call(gk::Op::SAVE_IMAGE, {all.offset, all.segment, 0, FONT_SEGMENT});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_SaveImageFullScreen);

// A saved image of the screen put back in `mode`.
void put_screen_image(benchmark::State& state, uint16_t mode) {
  Pc pc;
  const pc::FarPtr all = pc.rect(0, 0, 0, 639, 199);
  pc.call(gk::Op::SAVE_IMAGE, {all.offset, all.segment, 0, FONT_SEGMENT});
  pc.call(gk::Op::SET_FILL_MODE, {mode});
  for (auto _ : state) pc.call(gk::Op::PUT_IMAGE, {all.offset, all.segment, 0, FONT_SEGMENT});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}

void BM_PutImageFullScreen(benchmark::State& state) { put_screen_image(state, gk::N_REPLACE); }
BENCHMARK(BM_PutImageFullScreen);

// The screen copied to the off-screen bitmap 3 dots to the right in
// N Overlay: a selection moved off the byte grid, laid over what is there.
void BM_CopyBitsShiftedOverlay(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr from = pc.rect(0, 0, 0, 637, 200), to = pc.rect(8, 3, 0, 640, 200);
  for (auto _ : state) pc.blit(gk::Op::COPY_BITS, screen, work, from, to, gk::N_OVERLAY);
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_CopyBitsShiftedOverlay);

// The same in N Invert: every byte read, combined and written.
void BM_PutImageInvertScreen(benchmark::State& state) { put_screen_image(state, gk::N_INVERT); }
BENCHMARK(BM_PutImageInvertScreen);

// The magnified view of an editor: 50 x 25 dots at 10 x 7 onto the screen.
void BM_Zoom10x7(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr from = pc.rect(0, 0, 0, 50, 25), to = pc.rect(8, 0, 0, 500, 175);
  for (auto _ : state)
    pc.blit(gk::Op::STRETCH_BITS, work, screen, from, to);
  state.SetBytesProcessed(int64_t(state.iterations() * 63 * 175));
}
BENCHMARK(BM_Zoom10x7);

// The editor's small preview of its magnified view: 500 x 175 dots of the
// screen reduced ten times onto the screen.
void BM_ZoomPreview(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap();
  const pc::FarPtr from = pc.rect(0, 10, 10, 510, 185), to = pc.rect(8, 530, 10, 580, 35);
  for (auto _ : state) pc.blit(gk::Op::STRETCH_BITS, screen, screen, from, to);
}
BENCHMARK(BM_ZoomPreview);

// The work bitmap's dots (l, t)-(r, b) stretched onto the screen's
// (tl, tt)-(tr, tb), `bytes` destination bytes a call.
void stretch_work_to_screen(benchmark::State& state, const int (&from)[4], const int (&to)[4],
                            int64_t bytes) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr f = pc.rect(0, from[0], from[1], from[2], from[3]);
  const pc::FarPtr t = pc.rect(8, to[0], to[1], to[2], to[3]);
  for (auto _ : state) pc.blit(gk::Op::STRETCH_BITS, work, screen, f, t);
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

// A stretch by no whole factor, as a drag of the putty tool makes: 320 x 100
// dots to 533 x 167.
void BM_StretchUneven(benchmark::State& state) {
  stretch_work_to_screen(state, {0, 0, 320, 100}, {3, 5, 536, 172}, 67 * 167);
}
BENCHMARK(BM_StretchUneven);

// A large magnification by no whole factor: 40 x 20 dots to 620 x 190.
void BM_StretchLarge(benchmark::State& state) {
  stretch_work_to_screen(state, {0, 0, 40, 20}, {10, 5, 630, 195}, 78 * 190);
}
BENCHMARK(BM_StretchLarge);

// The zoom where the editor draws it, off the byte grid at (10, 10).
void BM_ZoomOffGrid(benchmark::State& state) {
  stretch_work_to_screen(state, {0, 0, 50, 25}, {10, 10, 510, 185}, 63 * 175);
}
BENCHMARK(BM_ZoomOffGrid);

// A star of 200 vertices over most of the screen: its range record and
// its points in the data segment.
std::pair<pc::FarPtr, pc::FarPtr> star200(Pc& pc) {
  const pc::FarPtr range{0x0300, DATA_SEGMENT}, points{0x0400, DATA_SEGMENT};
  pc.mem.write16(range, 0);
  pc.mem.write16(range.plus(2), 199);
  for (int i = 0; i < 200; ++i) {
    const double angle = 2 * 3.14159265358979 * i / 200;
    const double reach = (i & 1) ? 0.45 : 1.0;
    pc.mem.write16(points.plus(4 * i), uint16_t(320 + std::lround(300 * reach * std::cos(angle))));
    pc.mem.write16(points.plus(4 * i + 2), uint16_t(100 + std::lround(95 * reach * std::sin(angle))));
  }
  return {range, points};
}

// The star filled with a pattern.
void BM_FillPoly200(benchmark::State& state) {
  Pc pc;
  const auto [range, points] = star200(pc);
  for (auto _ : state)
    pc.call(gk::Op::FILL_POLY, {1, range.offset, range.segment, points.offset, points.segment, 2});
}
BENCHMARK(BM_FillPoly200);

// 1000 edges that run from far above the screen to far below it, as a
// program passing wild coordinates could give: only the screen's rows of
// each edge should cost anything.
gk::Point far_reaching_vertex(int i) {
  return gk::Point{i & 1 ? 30000 - 7 * i : -30000 + 5 * i, i & 1 ? 32000 : -32000};
}

void write_polygon(Pc& pc, const std::vector<gk::Point>& vertices, pc::FarPtr range, pc::FarPtr points) {
  pc.mem.write16(range, 0);
  pc.mem.write16(range.plus(2), uint16_t(vertices.size() - 1));
  for (size_t i = 0; i < vertices.size(); ++i) {
    pc.mem.write16(points.plus(int32_t(4 * i)), uint16_t(vertices[i].x));
    pc.mem.write16(points.plus(int32_t(4 * i + 2)), uint16_t(vertices[i].y));
  }
}

void fill_polygon(benchmark::State& state, const std::vector<gk::Point>& vertices) {
  Pc pc;
  const pc::FarPtr range{0x0300, DATA_SEGMENT}, points{0x0400, DATA_SEGMENT};
  write_polygon(pc, vertices, range, points);
  for (auto _ : state)
    pc.call(gk::Op::FILL_POLY, {1, range.offset, range.segment, points.offset, points.segment, 2});
}

void BM_FillPolyFarReaching(benchmark::State& state) {
  std::vector<gk::Point> vertices;
  for (int i = 0; i < 1000; ++i) vertices.push_back(far_reaching_vertex(i));
  fill_polygon(state, vertices);
}
BENCHMARK(BM_FillPolyFarReaching);

// The same polygon with each edge cut to the rows just above and below the
// screen: the same dots on the screen, from edges of 202 rows.
void BM_FillPolyFarReachingClipped(benchmark::State& state) {
  std::vector<gk::Point> vertices;
  for (int i = 0; i < 1000; ++i) {
    const gk::Point a = far_reaching_vertex(i), b = far_reaching_vertex((i + 1) % 1000);
    for (int y : a.y < b.y ? std::array{-1, 200} : std::array{200, -1})
      vertices.push_back(gk::Point{int(std::lround(a.x + double(b.x - a.x) * (y - a.y) / (b.y - a.y))), y});
  }
  fill_polygon(state, vertices);
}
BENCHMARK(BM_FillPolyFarReachingClipped);

// The star's outline with the 1 x 1 pen in N Invert.
void BM_FramePoly200(benchmark::State& state) {
  Pc pc;
  const auto [range, points] = star200(pc);
  pc.call(gk::Op::SET_PEN_MODE, {gk::N_INVERT});
  for (auto _ : state)
    pc.call(gk::Op::FRAME_POLY, {1, range.offset, range.segment, points.offset, points.segment});
}
BENCHMARK(BM_FramePoly200);

// An oval as large as the screen filled with a pattern, and framed with a
// 3 x 2 pen.
void BM_FillOvalScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr r = pc.rect(0, 0, 0, 639, 199);
  for (auto _ : state) pc.call(gk::Op::FILL_OVAL, {r.offset, r.segment, 2});
}
BENCHMARK(BM_FillOvalScreen);

void BM_FrameOvalScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr r = pc.rect(0, 0, 0, 639, 199);
  pc.call(gk::Op::SET_PEN_SIZE, {3, 2});
  for (auto _ : state) pc.call(gk::Op::FRAME_OVAL, {r.offset, r.segment});
}
BENCHMARK(BM_FrameOvalScreen);

// One call that draws nothing, as the programs make many while typing and
// polling: its cost and its heap allocations.
void BM_KernelCall(benchmark::State& state) {
  Pc pc;
  const uint64_t before = allocations.load();
  for (auto _ : state) pc.call(gk::Op::SET_PEN_MODE, {gk::N_OVERLAY});
  state.counters["allocs/call"] =
      benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_KernelCall);

// The physical limits: the same bytes set or copied by the host.
void BM_Memset(benchmark::State& state) {
  std::vector<uint8_t> bytes(size_t(state.range(0)));
  for (auto _ : state) {
    std::memset(bytes.data(), 0x55, bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * state.range(0)));
}
BENCHMARK(BM_Memset)->Arg(1)->Arg(8000)->Arg(int64_t(SCREEN_BYTES));

void BM_Memcpy(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  std::vector<uint8_t> from(n, 0x55), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * state.range(0)));
}
BENCHMARK(BM_Memcpy)->Arg(int64_t(SCREEN_BYTES))->Arg(83520);

}  // namespace

BENCHMARK_MAIN();
