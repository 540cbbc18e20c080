#include "programs/draw/stamp_tool.h"

#include <cstdlib>

#include "programs/core/buffers.h"
#include "programs/draw/graphics_state.h"

namespace vellomatic {

KernelRect stamp_rect;

namespace {

// The part of WorkBuffer that the buffer tools clear when they start.
constexpr uint32_t STAMP_CLEARED_BYTES = 32512;

int16_t stamp_width() { return int16_t(std::abs(stamp_rect.left - stamp_rect.right)); }
int16_t stamp_height() { return int16_t(std::abs(stamp_rect.top - stamp_rect.bottom)); }

}  // namespace

void clear_stamp() { pc_memory().fill(buffers.work_buffer.linear(), STAMP_CLEARED_BYTES, 0); }

void save_stamp(KernelPoint anchor, KernelPoint end) {
  stamp_rect = KernelRect{anchor.x, anchor.y, end.x, end.y};
  gk_image_size(stamp_rect);
  gk_save_image(stamp_rect, buffers.work_buffer);
  if (graphics_state.stamp_cut == 1) gk_erase_rect(stamp_rect);
}

void put_stamp(int16_t x, int16_t y) {
  gk_hide_cursor();
  gk_set_fill_mode(graphics_state.write_mode);
  const KernelRect at{x, y, int16_t(x + stamp_width()), int16_t(y + stamp_height())};
  gk_put_image(at, buffers.work_buffer);
  gk_show_cursor();
}

void reset_stamp() { stamp_rect = KernelRect{}; }

}  // namespace vellomatic
