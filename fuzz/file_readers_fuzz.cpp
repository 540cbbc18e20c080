// SPDX-License-Identifier: MIT
// The readers of the files vellomatic loads: page, screen and icon files
// and the Text80 and Text120 imports, given any bytes of any length. The
// first byte picks the reader (bits 0-1), the overlay mode or Text120 (bit
// 2) and the window (bits 3-7; for an icon, bit 7 also cancels its
// placement); the rest is the file. Nothing may be written outside the
// page, WorkBuffer, ScreenSave and the screen: guard bytes around every
// buffer must stay as they were.

#include <algorithm>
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

// Whether the user accepts an icon where the file put it; an icon file is
// read whole only after that.
bool icon_accepted = true;
bool place_as_read() { return icon_accepted; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ReaderPc& pc = reader_pc();
  pc.reset();
  const uint8_t pick = data[0];
  screen_window.window_row = std::min(int32_t(pick >> 3) * 17, WINDOW_ROW_MAX);
  screen_window.window_col = int16_t((pick >> 3) % (WINDOW_COL_MAX + 1));
  disk_state.overlay_mode = (pick & 0x04) ? OVERLAY : REPLACE;
  BytesSource file(std::span<const uint8_t>(data + 1, size - 1));
  switch (pick & 0x03) {
    case 0: read_page_file(file); break;
    case 1: read_screen_file(file); break;
    case 2:
      icon_accepted = (pick & 0x80) == 0;
      read_icon_file(file, place_as_read);
      break;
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

namespace {

enum Reader : uint8_t { PAGE = 0, SCREEN = 1, ICON = 2, TEXT = 3 };
constexpr uint8_t OVERLAY_OR_TEXT120 = 0x04;
constexpr uint8_t CANCEL_ICON = 0x80;

// The pick byte for window row and column step `window` (0..31).
uint8_t pick(Reader reader, uint8_t flags = 0, int window = 0) { return uint8_t(reader | flags | window << 3); }

std::vector<uint8_t> page_file(int blocks, int stored, const char* signature = "VX") {
  std::vector<uint8_t> file(PAGE_HEADER_BYTES, 0);
  for (int i = 0; i < blocks; ++i) file[size_t(i * 97 % PAGE_BLOCK_COUNT)] = BLOCK_PRESENT;
  file[PAGE_BLOCK_COUNT] = uint8_t(signature[0]);
  file[PAGE_BLOCK_COUNT + 1] = uint8_t(signature[1]);
  for (int i = 0; i < stored * PAGE_BLOCK_BYTES; ++i) file.push_back(uint8_t(i * 13));
  return file;
}

std::vector<uint8_t> screen_file(size_t bytes) {
  std::vector<uint8_t> file(bytes);
  for (size_t i = 0; i < bytes; ++i) file[i] = uint8_t(i * 7 + i / 80);
  return file;
}

// The icon-file rectangle (left, right, top, bottom; shadows the same), the
// magic word and `rows` rows of its width.
std::vector<uint8_t> icon_file(int left, int right, int top, int bottom, int rows, uint16_t magic = ICON_FILE_MAGIC) {
  std::vector<uint8_t> file;
  for (int w : {left, right, left, right, top, top, bottom, bottom, int(magic)}) {
    file.push_back(uint8_t(w));
    file.push_back(uint8_t(w >> 8));
  }
  const int width = std::max(0, (right - left) / 8);
  for (int i = 0; i < rows * width; ++i) file.push_back(uint8_t(0x81 ^ i));
  return file;
}

// Records of `length` characters, ended as `end` says.
std::vector<uint8_t> text_file(int records, int length, const char* end, bool ctrl_z) {
  std::vector<uint8_t> file;
  for (int r = 0; r < records; ++r) {
    for (int i = 0; i < length; ++i) file.push_back(uint8_t('A' + (r + i) % 26));
    for (const char* c = end; *c; ++c) file.push_back(uint8_t(*c));
  }
  if (ctrl_z) file.push_back(0x1A);
  return file;
}

std::vector<uint8_t> seed(uint8_t p, std::vector<uint8_t> file) {
  file.insert(file.begin(), p);
  return file;
}

}  // namespace

// Each reader given a file of its kind whole, cut short at every part and
// not of its kind; page and screen in both modes at windows up to the
// page's end; icons clamped, off the screen, and cancelled; text files
// with CR-LF, lone CRs and LFs, a CR at the end of a read, Ctrl-Z, and
// more text than the import takes.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  std::vector<uint8_t> cr_at_chunk_end(4095, 'x');
  for (const char* tail = "\r\nnext\r\rend\r"; *tail; ++tail) cr_at_chunk_end.push_back(uint8_t(*tail));
  return {
      seed(pick(PAGE), page_file(10, 10)),
      seed(pick(PAGE, OVERLAY_OR_TEXT120, 31), page_file(PAGE_BLOCK_COUNT, PAGE_BLOCK_COUNT)),
      seed(pick(PAGE), page_file(40, 12)),
      seed(pick(PAGE), page_file(3, 3, "XV")),
      seed(pick(PAGE), std::vector<uint8_t>(100, BLOCK_PRESENT)),
      seed(pick(SCREEN), screen_file(SCREEN_FILE_BYTES)),
      seed(pick(SCREEN, OVERLAY_OR_TEXT120, 30), screen_file(SCREEN_READ_LIMIT)),
      seed(pick(SCREEN, 0, 29), screen_file(SCREEN_READ_LIMIT + 300)),
      seed(pick(SCREEN), screen_file(SCREEN_FILE_BYTES - 1)),
      seed(pick(ICON), icon_file(8, 328, 8, 190, 182)),
      seed(pick(ICON, OVERLAY_OR_TEXT120, 12), icon_file(16, 96, 20, 60, 40)),
      seed(pick(ICON, 0, 5), icon_file(100, 700, 0, 199, 199)),
      seed(pick(ICON), icon_file(0, 64, 10, 20, 4)),
      seed(pick(ICON), icon_file(-8, 64, 10, 20, 10)),
      seed(pick(ICON), icon_file(64, 8, 10, 20, 10)),
      seed(pick(ICON), icon_file(8, 64, 30, 20, 10)),
      seed(pick(ICON), icon_file(8, 64, 10, 20, 10, 1234)),
      seed(pick(ICON, CANCEL_ICON), icon_file(8, 64, 10, 20, 10)),
      seed(pick(ICON), std::vector<uint8_t>{8, 0, 64, 0}),
      seed(pick(TEXT), text_file(136, 40, "\r\n", true)),
      seed(pick(TEXT, OVERLAY_OR_TEXT120, 7), text_file(171, 60, "\r\n", false)),
      seed(pick(TEXT), text_file(200, 40, "\n", false)),
      seed(pick(TEXT, OVERLAY_OR_TEXT120), text_file(300, 60, "\r", false)),
      seed(pick(TEXT), text_file(3, 40, "\r\r\n", true)),
      seed(pick(TEXT), cr_at_chunk_end),
      seed(pick(TEXT), std::vector<uint8_t>{'a', '\r'}),
  };
}
