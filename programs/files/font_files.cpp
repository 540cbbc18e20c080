// SPDX-License-Identifier: MIT
// The file side of loading a font: the image is read into WorkBuffer first
// and reaches the font buffer only when the kernel's font check finds an
// image of the buffer's kind in it, so a wrong or broken file leaves the
// font in use as it was.

#include "programs/core/buffers.h"
#include "programs/files/disk_state.h"
#include "programs/files/loads.h"
#include "programs/kernel/gk.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

namespace {

constexpr FileBoxTitle MAP_TITLE{30, "Load bit mapped font", "*.FNT"};
constexpr FileBoxTitle STROKED_TITLE{31, "Load stroked font", "*.VEC"};
constexpr uint32_t FONT_CELL_WIDTH = 86;

struct FontTarget {
  pc::FarPtr buffer;
  uint16_t size;
  int16_t kind;  // what gk_check_font must find
};

FontTarget target_of(FontKind font) {
  if (font == STROKED) return {buffers.stroked_font, STROKED_FONT_SIZE, GK_FONT_STROKED};
  return {buffers.elected_map_font, ELECTED_MAP_FONT_SIZE, GK_FONT_BITMAPPED};
}

// Reads the font for the buffer of `Font` (the elected bit-mapped font or
// the stroked font).
template <FontKind Font>
ReadOutcome read_font(FileSource& source) {
  const FontTarget target = target_of(Font);
  const DosAnswer got = source.read(buffers.work_buffer, target.size);
  if (!got.ok) return ReadOutcome::Failed;
  if (got.value == 0 || gk_check_font(buffers.work_buffer, got.value) != target.kind)
    return ReadOutcome::WrongKind;
  pc::Memory& memory = pc_memory();
  memory.fill(target.buffer.linear(), target.size, 0);
  move_bytes(target.buffer.linear(), buffers.work_buffer.linear(), got.value);
  return ReadOutcome::Loaded;
}

}  // namespace

void load_bitmap_font_file() {
  if (!load_with(MAP_TITLE, read_font<ELECTED_MAP>)) return;
  text_settings.elected = 1;
  disk_state.kept_font_kind = ELECTED_MAP;
  text_settings.space_width = pc_memory().read8(buffers.elected_map_font.linear() + FONT_CELL_WIDTH);
}

void load_stroked_font_file() {
  if (!load_with(STROKED_TITLE, read_font<STROKED>)) return;
  disk_state.kept_font_kind = STROKED;
}

}  // namespace vellomatic
