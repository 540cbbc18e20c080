// SPDX-License-Identifier: MIT
// The readers of the files vellomatic loads: page, screen and icon files
// and the Text80 and Text120 imports, given any bytes of any length. The
// first byte picks the reader (bits 0-1), the overlay mode or Text120 (bit
// 2) and the window; the rest is the file. Nothing may be written
// outside the page, WorkBuffer, ScreenSave and the screen: guard bytes
// around every buffer must stay as they were.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/seeds.h"
#include "pc/machine.h"
#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/files/disk_state.h"
#include "programs/files/file_source.h"
#include "programs/files/picture_files.h"
#include "programs/kernel/gk.h"
#include "programs/print/selection_rect.h"
#include "programs/text/import/text_import.h"

namespace {

using namespace vellomatic;

constexpr uint8_t GUARD = 0xA5;
constexpr uint32_t GUARD_BYTES = 256;
constexpr pc::FarPtr KERNEL_ENTRY{0x0010, 0x9000};
constexpr pc::FarPtr SCRATCH{0x0000, 0x8000};

struct Area {
  pc::FarPtr at;
  uint32_t size;
};

// A PC with a stand-in kernel that answers every operation with 0, and the
// program's buffers each followed by a guard.
class ReaderPc {
 public:
  ReaderPc() {
    pc::Cpu& cpu = machine_.cpu();
    cpu.regs.ss = 0x0700;
    cpu.regs.sp = 0x1000;
    machine_.memory().write16(KERNEL_ENTRY.linear() - 2, KERNEL_SIGNATURE);
    cpu.register_native(KERNEL_ENTRY, "stand-in kernel", [](pc::Cpu& c) {
      c.regs.ax = 0;
      c.regs.dx = 0;
      return pc::NativeReturn::Retf;
    });
    cpu.set_vector(KERNEL_VECTOR, KERNEL_ENTRY);
    reset_program_state();
    attach_pc(cpu);
    gk_attach(cpu, SCRATCH, KERNEL_SCRATCH_SIZE);
    buffers.page_bitmap = pc::FarPtr{0, 0x1F00};
    buffers.work_buffer = pc::FarPtr{0, 0x3400};
    buffers.screen_save = pc::FarPtr{0, 0x3C20};
    buffers.elected_map_font = pc::FarPtr{0, 0x4100};
    buffers.screen_memory = pc::FarPtr{0, pc::CGA_SEGMENT};
    areas_ = {{buffers.page_bitmap, PAGE_BYTES},
              {buffers.work_buffer, WORK_BUFFER_SIZE},
              {buffers.screen_save, SCREEN_SAVE_SIZE}};
  }

  void reset() {
    for (const Area& area : areas_) machine_.memory().fill(area.at.linear() + area.size, GUARD_BYTES, GUARD);
    machine_.memory().fill(buffers.page_bitmap.linear(), PAGE_BYTES, 0);
  }
  void check_guards() const {
    for (const Area& area : areas_)
      for (uint8_t b : machine_.memory().span(area.at.linear() + area.size, GUARD_BYTES))
        if (b != GUARD) std::abort();
  }
  // The elected font's cell for the imports.
  void set_cell(int8_t width, int8_t height) {
    machine_.memory().write8(buffers.elected_map_font.linear() + 86, uint8_t(width));
    machine_.memory().write8(buffers.elected_map_font.linear() + 88, uint8_t(height));
  }

 private:
  pc::Machine machine_;
  std::vector<Area> areas_;
};

ReaderPc& reader_pc() {
  static ReaderPc pc;
  return pc;
}

bool placed_as_read() { return true; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ReaderPc& pc = reader_pc();
  pc.reset();
  const uint8_t pick = data[0];
  screen_window.window_row = int32_t(pick >> 3) * 16 % (WINDOW_ROW_MAX + 1);
  screen_window.window_col = int16_t((pick >> 3) % (WINDOW_COL_MAX + 1));
  disk_state.overlay_mode = (pick & 0x04) ? OVERLAY : REPLACE;
  BytesSource file(std::span<const uint8_t>(data + 1, size - 1));
  switch (pick & 0x03) {
    case 0: read_page_file(file); break;
    case 1: read_screen_file(file); break;
    case 2: read_icon_file(file, placed_as_read); break;
    case 3: {
      const TextImport& import = (pick & 0x04) ? TEXT120 : TEXT80;
      // What the records hold is only passed to the kernel as glyph codes;
      // the walk that draws them reads fixed offsets below import.bytes.
      read_text_records(file, import.bytes);
      break;
    }
  }
  pc.check_guards();
  return 0;
}

std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  std::vector<std::vector<uint8_t>> seeds;
  std::vector<uint8_t> page(1 + 2786, 0);
  page[0] = 0;
  page[1] = 10;
  page[1 + 2784] = 'V';
  page[1 + 2785] = 'X';
  page.insert(page.end(), 30, 0xFF);
  seeds.push_back(page);
  std::vector<uint8_t> screen(1 + 16391, 0x5A);
  screen[0] = 1;
  seeds.push_back(screen);
  const int16_t icon_words[] = {8, 328, 8, 328, 8, 8, 190, 190, 4321};
  std::vector<uint8_t> icon{2};
  for (int16_t w : icon_words) {
    icon.push_back(uint8_t(w & 0xFF));
    icon.push_back(uint8_t((w >> 8) & 0xFF));
  }
  icon.insert(icon.end(), 40 * 190, 0x81);
  seeds.push_back(icon);
  std::vector<uint8_t> text{0x3B};
  for (int i = 0; i < 6000; ++i) text.push_back(i % 41 == 40 ? '\r' : i % 41 == 0 ? '\n' : uint8_t('A' + i % 26));
  text.push_back(0x1A);
  seeds.push_back(text);
  text[0] = 0x3F;
  seeds.push_back(text);
  return seeds;
}
