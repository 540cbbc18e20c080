#include "programs/draw/putty_tool.h"

#include "programs/core/program.h"
#include "programs/draw/graphics_state.h"

namespace vellomatic {

KernelRect putty_rect;

void copy_putty(KernelPoint anchor, KernelPoint end) {
  putty_rect = KernelRect{anchor.x, anchor.y, end.x, end.y};
  gk_copy_bits(screen_bitmap, work_bitmap, putty_rect, putty_rect, putty_rect, 0);
  if (graphics_state.putty_cut == 1) gk_erase_rect(putty_rect);
}

void stretch_putty(KernelPoint anchor, KernelPoint end) {
  const KernelRect target{anchor.x, anchor.y, end.x, end.y};
  gk_stretch_bits(work_bitmap, screen_bitmap, putty_rect, target, target,
                  graphics_state.write_mode);
}

void reset_putty() { putty_rect = KernelRect{}; }

}  // namespace vellomatic
