// SPDX-License-Identifier: MIT
#pragma once
// Laying a source font out as a kernel font image, and the slots the
// program reads the images into.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontc/font_source.h"

namespace fontc {

enum class Slot { Default, Elected, Stroked };

struct SlotInfo {
  const char* name;
  uint32_t size;
};
SlotInfo slot_info(Slot slot);
// Throws FontError naming `file` when `image` is larger than the slot.
void check_fits(const std::vector<uint8_t>& image, Slot slot, const std::string& file);

struct BuildOptions {
  int first = 32, last = 126;  // the character codes the image holds
  bool cp437 = false;          // take code c from a Unicode source's glyph for CP437 c
  bool double_width = false;   // every dot column twice (a 6-dot font becomes 12)
  std::string name;            // replaces the source's name
  // Stroked fonts, in Hershey units: the cap height (3/4 of the cell height,
  // the rest is the descent), the y of the baseline, and the cell width
  // (0: the mean advance of the letters and digits).
  int cap_height = 21;
  int baseline = 9;
  int cell_width = 0;
};

std::vector<uint8_t> build_bitmap_font(const BitmapSource& source, const BuildOptions& options);
std::vector<uint8_t> build_stroked_font(const StrokedSource& source, const BuildOptions& options);

}  // namespace fontc
