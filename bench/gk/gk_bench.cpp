// The kernel's hot operations, each through the far call as a program
// makes it, beside a plain memset or memcpy of the bytes it changes: the
// limit no drawing routine can beat.

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gk/call.h"
#include "gk/kernel.h"
#include "pc/bios/bios.h"
#include "pc/machine.h"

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

// 1000 characters of the 8 x 8 system font, in lines of 80 across the
// screen: 8000 bytes of video memory.
void BM_DrawString1000(benchmark::State& state) {
  Pc pc;
  std::ifstream in(std::string(VELLO_FONTS_DIR) + "/SYSTEM08.FNT", std::ios::binary);
  const std::vector<char> font((std::istreambuf_iterator<char>(in)), {});
  if (font.empty()) {
    state.SkipWithError("SYSTEM08.FNT not found");
    return;
  }
  std::memcpy(pc.mem.span(pc::FarPtr{0, FONT_SEGMENT}.linear(), uint32_t(font.size())).data(),
              font.data(), font.size());
  pc.call(gk::Op::SET_FONT, {0, FONT_SEGMENT});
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
BENCHMARK(BM_DrawString1000);

void BM_CopyBitsFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr all = pc.rect(0, 0, 0, 640, 200);
  for (auto _ : state)
    pc.call(gk::Op::COPY_BITS, {screen.offset, screen.segment, work.offset, work.segment,
                                all.offset, all.segment, all.offset, all.segment, all.offset,
                                all.segment, 0});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_CopyBitsFullScreen);

// A quarter of the screen scaled up to all of it.
void BM_StretchBitsFullScreen(benchmark::State& state) {
  Pc pc;
  const pc::FarPtr screen = pc.screen_bitmap(), work = pc.work_bitmap();
  const pc::FarPtr from = pc.rect(0, 0, 0, 320, 100), to = pc.rect(8, 0, 0, 640, 200);
  for (auto _ : state)
    pc.call(gk::Op::STRETCH_BITS, {work.offset, work.segment, screen.offset, screen.segment,
                                   from.offset, from.segment, to.offset, to.segment, to.offset,
                                   to.segment, 0});
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_StretchBitsFullScreen);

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
  std::vector<uint8_t> from(SCREEN_BYTES, 0x55), to(SCREEN_BYTES);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), SCREEN_BYTES);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * SCREEN_BYTES));
}
BENCHMARK(BM_Memcpy);

}  // namespace

BENCHMARK_MAIN();
