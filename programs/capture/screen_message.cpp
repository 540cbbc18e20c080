// SPDX-License-Identifier: MIT
#include "programs/capture/screen_message.h"

#include <algorithm>

#include "pc/machine.h"
#include "programs/isr/vectors.h"

namespace capture {

namespace {

constexpr uint8_t BIOS_VIDEO = 0x10;
constexpr uint8_t VIDEO_CURSOR = 0x03;
constexpr uint8_t VIDEO_TELETYPE = 0x0E;
constexpr uint8_t VIDEO_GET_MODE = 0x0F;
// Function 12h BL=10h answers with the EGA's memory in BL; other adapters
// leave BL as it was.
constexpr uint8_t VIDEO_EGA_INFO = 0x12;
constexpr uint8_t EGA_INFO_QUERY = 0x10;

constexpr pc::FarPtr BIOS_PAGE_LENGTH{0x004C, 0x0040};
constexpr pc::FarPtr MODEL_BYTE{0xFFFE, 0xF000};
constexpr uint8_t MODEL_CONVERTIBLE = 0xF9;

constexpr uint8_t MONOCHROME_MODE = 7;
constexpr uint8_t LAST_COLOR_TEXT_MODE = 3;
constexpr uint16_t MONOCHROME_SEGMENT = 0xB000;
constexpr uint16_t COLOR_SEGMENT = 0xB800;
constexpr int SCREEN_ROWS = 25;

constexpr uint16_t MONOCHROME_CRTC = 0x3B4;
constexpr uint16_t COLOR_CRTC = 0x3D4;
constexpr uint8_t CURSOR_LOW_REGISTER = 0x0F;
constexpr uint8_t PROBE_VALUE = 0x5A;
constexpr uint16_t COLOR_STATUS = 0x3DA;
constexpr uint8_t STATUS_RETRACE = 0x01;
// A status port that never changes cannot hold a handler for ever.
constexpr int RETRACE_READS_LIMIT = 1000;

struct VideoState {
  uint8_t mode;
  uint8_t columns;
  uint8_t page;
};

VideoState video_state(pc::Cpu& cpu) {
  cpu.regs.set_ah(VIDEO_GET_MODE);
  cpu.int_call(BIOS_VIDEO);
  // Bit 7 of the mode can carry the "memory not cleared" flag of the last mode set; without the
  // mask, 83h would not be recognised as text mode 3.
  return VideoState{uint8_t(cpu.regs.al() & 0x7F), cpu.regs.ah(), cpu.regs.bh()};
}

// A CRT controller answers at `index_port` when its cursor register keeps
// what is written to it.
bool crtc_present(pc::IoBus& io, uint16_t index_port) {
  io.out8(index_port, CURSOR_LOW_REGISTER);
  const uint8_t old = io.in8(uint16_t(index_port + 1));
  io.out8(uint16_t(index_port + 1), PROBE_VALUE);
  const bool present = io.in8(uint16_t(index_port + 1)) == PROBE_VALUE;
  // The register is half of the cursor's address, so leaving the probe value in it would move the
  // visible cursor.
  io.out8(uint16_t(index_port + 1), old);
  return present;
}

AdapterKind identify(pc::Machine& machine) {
  pc::Cpu& cpu = machine.cpu();
  cpu.regs.set_ah(VIDEO_EGA_INFO);
  cpu.regs.set_bl(EGA_INFO_QUERY);
  cpu.int_call(BIOS_VIDEO);
  if (cpu.regs.bl() != EGA_INFO_QUERY) return AdapterKind::Ega;
  // Colour is probed before monochrome, so it wins when both controllers answer. It is also the
  // fallback when neither does, which keeps the retrace wait in use.
  if (crtc_present(machine.io(), COLOR_CRTC)) return AdapterKind::Color;
  if (crtc_present(machine.io(), MONOCHROME_CRTC)) return AdapterKind::Monochrome;
  return AdapterKind::Color;
}

bool in_retrace(pc::IoBus& io) { return io.in8(COLOR_STATUS) & STATUS_RETRACE; }

// The end and then the start of a retrace, with interrupts off.
void wait_for_retrace(pc::IoBus& io) {
  // Waiting out a retrace already in progress makes the write start at the beginning of the next
  // one, not in the last moments of this one. Each loop gives up after 1000 reads and the write
  // then goes ahead untimed.
  for (int i = 0; i < RETRACE_READS_LIMIT && in_retrace(io); ++i) {
  }
  for (int i = 0; i < RETRACE_READS_LIMIT && !in_retrace(io); ++i) {
  }
}

}  // namespace

void write_at_cursor(pc::Cpu& cpu, std::string_view text) {
  const VideoState state = video_state(cpu);
  cpu.regs.set_ah(VIDEO_CURSOR);
  cpu.regs.set_bh(state.page);
  cpu.int_call(BIOS_VIDEO);
  for (const char c : text) {
    // The cast to uint8_t keeps characters above 7Fh from being sign-extended into AH; 'A' gives
    // 0E41h.
    cpu.regs.ax = uint16_t(VIDEO_TELETYPE << 8 | uint8_t(c));
    cpu.regs.bx = uint16_t(state.page << 8);
    cpu.int_call(BIOS_VIDEO);
  }
}

int write_screen_line(pc::Machine& machine, DisplayAdapter& adapter, int row, int first,
                      int last, std::string_view text, uint8_t foreground, uint8_t background) {
  pc::Cpu& cpu = machine.cpu();
  const VideoState state = video_state(cpu);
  // This test comes before the adapter lookup, so no CRT controller is probed while a graphics
  // mode is on.
  if (state.mode > LAST_COLOR_TEXT_MODE && state.mode != MONOCHROME_MODE) return 0;
  if (adapter.kind == AdapterKind::Unknown) adapter.kind = identify(machine);
  const int columns = std::max<int>(state.columns, 1);
  row = std::clamp(row, 0, SCREEN_ROWS - 1);
  first = std::clamp(first, 0, columns - 1);
  // Clamping against `first` means a reversed range still covers one cell. With 80 columns, first
  // 70 and last 90 become 70 and 79, so at most 10 characters of a longer text are written.
  last = std::clamp(last, first, columns - 1);
  const int cells = std::min<int>(int(text.size()), last - first + 1);
  // Background 1 and foreground 0Eh give 1Eh.
  const uint8_t attribute = uint8_t(background << 4 | (foreground & 0x0F));

  const bool monochrome = state.mode == MONOCHROME_MODE;
  const bool at_once = monochrome || adapter.kind == AdapterKind::Ega ||
                       cpu.memory().read8(MODEL_BYTE) == MODEL_CONVERTIBLE;
  // The capture program always writes page 0.
  const uint16_t page = 0;
  const uint32_t page_offset = uint32_t(page) * cpu.memory().read16(BIOS_PAGE_LENGTH);
  const pc::FarPtr base{uint16_t(page_offset), monochrome ? MONOCHROME_SEGMENT : COLOR_SEGMENT};
  pc::IoBus& io = machine.io();
  for (int i = 0; i < cells; ++i) {
    // Each cell takes two bytes, character then attribute: row 2, column 5 of an 80-column screen
    // lies at (160 + 5) * 2 = 330.
    const pc::FarPtr cell = base.plus(int32_t((row * columns + first + i) * 2));
    if (!at_once) {
      // Interrupts stay off from the wait to the second byte, since a handler running in between
      // could use up the retrace.
      isr::interrupts_off(cpu);
      wait_for_retrace(io);
    }
    cpu.memory().write8(cell, uint8_t(text[size_t(i)]));
    cpu.memory().write8(cell.plus(1), attribute);
    // A moment with interrupts on between two characters and at the end.
    if (!at_once) isr::interrupts_on(cpu);
  }
  return cells;
}

}  // namespace capture
