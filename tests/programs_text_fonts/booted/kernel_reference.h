// SPDX-License-Identifier: MIT
#pragma once
// What the kernel's own text renderer draws for a given call: a copy of the
// whole PC memory (fonts and screen included) taken while the program waits
// for a key, on which characters are drawn with gk::text::draw_char and a
// TextState that a test states for itself. Typed text is then compared dot
// for dot with this picture.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gk/raster/surface.h"
#include "gk/text/text.h"
#include "pc/memory.h"

namespace vellomatic::testing {

class KernelReference {
 public:
  // Takes the copy; the caller hides the kernel's cursor around it.
  explicit KernelReference(const pc::Memory& memory);

  // Draws `text` from the pen (x, y) inside the text area, each character
  // advancing the pen as the kernel's text operations do.
  void draw(const gk::text::TextState& state, int x, int y, std::string_view text);
  // Clears the dots of `area`.
  void clear(const gk::ClipRect& area);
  // Screen lines in display order, 80 bytes a line.
  std::vector<uint8_t> lines(int first, int count) const;

 private:
  std::unique_ptr<pc::Memory> memory_;
  std::optional<gk::Surface> screen_;
};

}  // namespace vellomatic::testing
