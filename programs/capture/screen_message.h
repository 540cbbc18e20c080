// SPDX-License-Identifier: MIT
#pragma once
// Two ways of putting a message on the screen from inside an interrupt:
// through the BIOS teletype at the cursor, and straight into the cells of a
// text screen, timed to the retrace on a colour adapter that would snow.

#include <cstdint>
#include <string_view>

namespace pc {
class Cpu;
class Machine;
}

namespace capture {

// The display adapter, identified once (from the BIOS and by probing the
// CRT controllers at 3B4h and 3D4h) and then remembered.
enum class AdapterKind : uint8_t { Unknown, Monochrome, Color, Ega };
struct DisplayAdapter {
  AdapterKind kind = AdapterKind::Unknown;
};

// Writes `text` on the active page at its cursor with the BIOS teletype
// output: CR, LF, backspace and bell act as on a teletype, the screen
// scrolls at the bottom and the cells keep their attributes.
void write_at_cursor(pc::Cpu& cpu, std::string_view text);

// Writes `text` into the cells of `row` from `first` up to `last` (both
// clamped to the screen) on page 0 with the attribute background x 16 +
// foreground, and returns the number of cells written. In any mode but the
// text modes 0..3 and 7 it writes nothing.
int write_screen_line(pc::Machine& machine, DisplayAdapter& adapter, int row, int first,
                      int last, std::string_view text, uint8_t foreground, uint8_t background);

}  // namespace capture
