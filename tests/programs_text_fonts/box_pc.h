// SPDX-License-Identifier: MIT
#pragma once
// A bare PC for the font option boxes: no BIOS, DOS or real kernel, only
//   - a stand-in kernel at vector 7Ch that keeps the pen, the clip and the
//     text attributes it is given, and records every text it is asked to
//     draw (with the attributes in force) and every rectangle it erases or
//     frames;
//   - a keyboard service at int 16h that hands out queued keys, and fails
//     the test when a box asks for more keys than were queued;
//   - a printer at int 17h that takes every byte, and a DOS at int 21h that
//     never has a key waiting, for the screen-print key;
//   - the program's buffers placed by hand, with the four header bytes of
//     the two bit-mapped fonts.
// What a box shows is then read back as "the text drawn at this point".

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "programs/kernel/gk.h"

namespace vellomatic::testing {

// The text attributes the kernel holds.
struct TextAttrs {
  uint32_t font = 0;  // linear address of the font image
  int face = 0, mode = 0, path = 0, slant = 0, angle = 0;
  int char_width = 0, char_height = 0, underline = 0, gap = 0;
};

struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  TextAttrs attrs;
  bool whole_text = false;  // drawn by gk_draw_text (a buffer and a count)
};

struct DrawnRect {
  enum Kind { Erased, Framed } kind;
  KernelRect rect;
};

// Thrown by the keyboard service when the queue is empty.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("a box asked for a key that was not queued") {}
};

class BoxPc {
 public:
  static constexpr pc::FarPtr KERNEL_ENTRY{0x0010, 0x9000};
  static constexpr pc::FarPtr SCRATCH{0x0000, 0x8000};
  static constexpr pc::FarPtr SCREEN_SAVE{0x0000, 0x4000};
  static constexpr pc::FarPtr DEFAULT_FONT{0x0000, 0x5000};
  static constexpr pc::FarPtr ELECTED_FONT{0x0000, 0x5200};
  static constexpr pc::FarPtr STROKED_FONT{0x0000, 0x5800};

  BoxPc();
  ~BoxPc();
  BoxPc(const BoxPc&) = delete;
  BoxPc& operator=(const BoxPc&) = delete;

  // Bytes 86, 88, 92 and 94 of a bit-mapped font image.
  void set_font_cell(pc::FarPtr font, int8_t width, int8_t height, int8_t ascent = 6,
                     int8_t descent = 2);

  // Queues key codes for the keyboard service.
  BoxPc& keys(std::initializer_list<uint16_t> codes);
  // Queues the keys that type `text` (letters, digits, blanks).
  BoxPc& type(const std::string& text);

  // Everything drawn since the last forget().
  const std::vector<DrawnText>& texts() const { return texts_; }
  const std::vector<DrawnRect>& rects() const { return rects_; }
  void forget();

  // The last text drawn with its pen at (x, y), or at cell (column, row).
  std::optional<DrawnText> text_at(int x, int y) const;
  std::optional<DrawnText> text_at_cell(int column, int row) const;
  // The last text drawn at cell (column, row) as a string ("" when none).
  std::string shown_at_cell(int column, int row) const;
  // Every text drawn at cell (column, row), in order.
  std::vector<std::string> history_at_cell(int column, int row) const;
  // Every text drawn by gk_draw_text.
  std::vector<DrawnText> whole_texts() const;

  const TextAttrs& attrs() const { return attrs_; }
  KernelPoint pen() const { return pen_; }
  KernelRect clip() const { return clip_; }
  size_t keys_left() const { return keys_.size(); }

  pc::Machine machine;

 private:
  pc::NativeReturn kernel(pc::Cpu& cpu);
  uint16_t arg(int index) const;
  pc::FarPtr arg_ptr(int index) const;
  void draw(std::string text, bool whole_text);

  std::deque<uint16_t> keys_;
  std::vector<DrawnText> texts_;
  std::vector<DrawnRect> rects_;
  TextAttrs attrs_;
  KernelPoint pen_;
  KernelRect clip_{0, 0, 639, 199};
  uint32_t args_ = 0;  // linear address of the first argument word
};

// The key code that types `c` (letters, digits, blank, a few marks).
uint16_t key_for_char(char c);

}  // namespace vellomatic::testing
