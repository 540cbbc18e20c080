// SPDX-License-Identifier: MIT
#include "box_pc.h"

#include <cctype>

#include "gk/ops.h"
#include "pc/devices/cga.h"
#include "programs/core/buffers.h"
#include "programs/core/program.h"

namespace vellomatic::testing {

namespace {

// These addresses only mark where native handlers are entered, so 4 bytes between them are enough;
// no machine code is placed there.
constexpr pc::FarPtr KEYBOARD_ENTRY{0x0100, 0x9100};
constexpr pc::FarPtr PRINTER_ENTRY{0x0104, 0x9100};
constexpr pc::FarPtr DOS_ENTRY{0x0108, 0x9100};
constexpr pc::FarPtr WORK_BUFFER{0x0000, 0x6000};
constexpr uint8_t BIOS_KEYBOARD = 0x16;
constexpr uint8_t BIOS_PRINTER = 0x17;
constexpr uint8_t DOS = 0x21;
constexpr uint8_t PRINTER_READY = 0x90;
constexpr int MOVE_PER_CHAR = 8;

}  // namespace

BoxPc::BoxPc() {
  pc::Cpu& cpu = machine.cpu();
  cpu.regs.ss = 0x0700;
  cpu.regs.sp = 0x1000;
  // The signature word sits directly below the entry point, at linear address 0x9000E.
  machine.memory().write16(KERNEL_ENTRY.linear() - 2, KERNEL_SIGNATURE);
  cpu.register_native(KERNEL_ENTRY, "stand-in kernel", [this](pc::Cpu& c) { return kernel(c); });
  cpu.set_vector(KERNEL_VECTOR, KERNEL_ENTRY);
  cpu.register_native(KEYBOARD_ENTRY, "queued keys", [this](pc::Cpu& c) {
    // Only function 0, the read of a key, takes from the queue. Other functions return with the
    // registers unchanged.
    if (c.regs.ah() != 0) return pc::NativeReturn::Iret;
    // Throwing ends a box that would otherwise wait forever for a key.
    if (keys_.empty()) throw OutOfKeys();
    c.regs.ax = keys_.front();
    keys_.pop_front();
    return pc::NativeReturn::Iret;
  });
  cpu.set_vector(BIOS_KEYBOARD, KEYBOARD_ENTRY);
  // The screen-print key prints to a printer that takes every byte, and
  // finds no key waiting between its passes.
  cpu.register_native(PRINTER_ENTRY, "ready printer", [](pc::Cpu& c) {
    c.regs.set_ah(PRINTER_READY);
    return pc::NativeReturn::Iret;
  });
  cpu.set_vector(BIOS_PRINTER, PRINTER_ENTRY);
  cpu.register_native(DOS_ENTRY, "no key waiting", [](pc::Cpu& c) {
    c.regs.set_al(0);
    return pc::NativeReturn::Iret;
  });
  cpu.set_vector(DOS, DOS_ENTRY);

  // The program's state is reset before the buffers are placed, so nothing the reset writes can
  // replace the addresses set below.
  reset_program_state();
  attach_pc(cpu);
  gk_attach(cpu, SCRATCH, KERNEL_SCRATCH_SIZE);
  buffers.screen_save = SCREEN_SAVE;
  buffers.work_buffer = WORK_BUFFER;
  buffers.screen_memory = pc::FarPtr{0, pc::CGA_SEGMENT};
  buffers.default_map_font = DEFAULT_FONT;
  buffers.elected_map_font = ELECTED_FONT;
  buffers.stroked_font = STROKED_FONT;
  set_font_cell(DEFAULT_FONT, 8, 8, 6, 2);
  set_font_cell(ELECTED_FONT, 12, 10, 8, 2);
}

// The kernel calls were attached to this machine's CPU, so they are detached before the machine is
// destroyed.
BoxPc::~BoxPc() { gk_detach(); }

void BoxPc::set_font_cell(pc::FarPtr font, int8_t width, int8_t height, int8_t ascent,
                          int8_t descent) {
  pc::Memory& m = machine.memory();
  m.write8(font.linear() + 86, uint8_t(width));
  m.write8(font.linear() + 88, uint8_t(height));
  m.write8(font.linear() + 92, uint8_t(ascent));
  m.write8(font.linear() + 94, uint8_t(descent));
}

BoxPc& BoxPc::keys(std::initializer_list<uint16_t> codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
  return *this;
}

BoxPc& BoxPc::type(const std::string& text) {
  for (char c : text) keys_.push_back(key_for_char(c));
  return *this;
}

// Only the records go. The pen, attributes, clip and queued keys carry on, as they would on a real
// screen.
void BoxPc::forget() {
  texts_.clear();
  rects_.clear();
}

// The search runs backwards so that a later text at the same point hides an earlier one. Erasing a
// rectangle does not remove texts, so an erased text is still found.
std::optional<DrawnText> BoxPc::text_at(int x, int y) const {
  for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
    if (it->x == x && it->y == y) return *it;
  return std::nullopt;
}

// Cells are 8 by 8 dots: column 26, row 2 is the pen position (208, 16).
std::optional<DrawnText> BoxPc::text_at_cell(int column, int row) const {
  return text_at(8 * column, 8 * row);
}

std::string BoxPc::shown_at_cell(int column, int row) const {
  const auto t = text_at_cell(column, row);
  return t ? t->text : std::string{};
}

std::vector<std::string> BoxPc::history_at_cell(int column, int row) const {
  std::vector<std::string> out;
  for (const DrawnText& t : texts_)
    if (t.x == 8 * column && t.y == 8 * row) out.push_back(t.text);
  return out;
}

std::vector<DrawnText> BoxPc::whole_texts() const {
  std::vector<DrawnText> out;
  for (const DrawnText& t : texts_)
    if (t.whole_text) out.push_back(t);
  return out;
}

// The index counts 16-bit words, not arguments, and is valid only for the kernel call in progress.
uint16_t BoxPc::arg(int index) const {
  return machine.memory().read16(args_ + uint32_t(2 * index));
}

// A far pointer takes two words, offset first, so the argument after it starts at index + 2.
pc::FarPtr BoxPc::arg_ptr(int index) const { return pc::FarPtr{arg(index), arg(index + 1)}; }

// The text is recorded at the pen's position before the move: "abc" drawn at x = 16 is found at 16
// and leaves the pen at 40.
void BoxPc::draw(std::string text, bool whole_text) {
  texts_.push_back(DrawnText{pen_.x, pen_.y, text, attrs_, whole_text});
  pen_.x = int16_t(pen_.x + MOVE_PER_CHAR * int(text.size()));
}

pc::NativeReturn BoxPc::kernel(pc::Cpu& cpu) {
  using gk::Op;
  pc::Memory& m = machine.memory();
  // The far call has pushed a 4-byte return address, so the first argument word is at SP + 4.
  args_ = pc::FarPtr{uint16_t(cpu.regs.sp + 4), cpu.regs.ss}.linear();
  cpu.regs.ax = 0;
  cpu.regs.dx = 0;
  const auto s16 = [this](int i) { return int16_t(arg(i)); };
  switch (Op(cpu.regs.bx)) {
    case Op::SET_RECT:
      m.write_record(arg_ptr(0).linear(), KernelRect{s16(2), s16(3), s16(4), s16(5)});
      break;
    case Op::CLIP_RECT: clip_ = m.read_record<KernelRect>(arg_ptr(0).linear()); break;
    case Op::ERASE_RECT:
      rects_.push_back({DrawnRect::Erased, m.read_record<KernelRect>(arg_ptr(0).linear())});
      break;
    case Op::FRAME_RECT:
      rects_.push_back({DrawnRect::Framed, m.read_record<KernelRect>(arg_ptr(0).linear())});
      break;
    case Op::MOVE_TO: pen_ = KernelPoint{s16(0), s16(1)}; break;
    case Op::GET_PEN:
      m.write16(arg_ptr(0), uint16_t(pen_.x));
      m.write16(arg_ptr(2), uint16_t(pen_.y));
      break;
    case Op::DRAW_CHAR: draw(std::string(1, char(arg(0))), false); break;
    case Op::DRAW_STRING: draw(m.read_string(arg_ptr(0).linear(), 127), false); break;
    case Op::DRAW_TEXT: {
      std::string text;
      // Word 3 is the starting offset in the buffer and word 4 the count. A count of zero or less
      // still records an empty text.
      const uint32_t at = arg_ptr(0).linear() + arg(3);
      for (int i = 0; i < s16(4); ++i) text += char(m.read8(at + uint32_t(i)));
      draw(text, true);
      break;
    }
    case Op::SET_FONT: attrs_.font = arg_ptr(0).linear(); break;
    case Op::SET_TEXT_FACE: attrs_.face = s16(0); break;
    case Op::SET_TEXT_MODE: attrs_.mode = s16(0); break;
    case Op::SET_TEXT_PATH: attrs_.path = s16(0); break;
    case Op::SET_TEXT_SLANT: attrs_.slant = s16(0); break;
    case Op::SET_TEXT_ANGLE: attrs_.angle = s16(0); break;
    case Op::SET_CHAR_SIZE:
      attrs_.char_width = s16(0);
      attrs_.char_height = s16(1);
      break;
    case Op::SET_UNDERLINE: attrs_.underline = s16(0); break;
    case Op::SET_UNDERLINE_GAP: attrs_.gap = s16(0); break;
    // Other operations are accepted, change nothing and return 0.
    default: break;
  }
  // The kernel is entered by a far call, unlike the interrupt services above, which end with Iret.
  return pc::NativeReturn::Retf;
}

// The scan code goes in the high byte and the character in the low one. Scan codes run on along a
// keyboard row, so 'e', third in a row starting at 0x10, gives 0x1265 and 'E' gives 0x1245.
uint16_t key_for_char(char c) {
  static constexpr const char* ROWS[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr uint8_t ROW_SCANS[] = {0x02, 0x10, 0x1E, 0x2C};
  if (c == ' ') return 0x3920;
  const char lower = char(std::tolower(static_cast<unsigned char>(c)));
  for (int row = 0; row < 4; ++row)
    for (int i = 0; ROWS[row][i]; ++i)
      if (ROWS[row][i] == lower) return uint16_t((ROW_SCANS[row] + i) << 8 | uint8_t(c));
  // A character without a key fails here, while the test queues its keys, and not later inside a
  // box.
  throw std::invalid_argument(std::string("no key types '") + c + "'");
}

}  // namespace vellomatic::testing
