// SPDX-License-Identifier: MIT
// Saved images and copies between bitmaps.

#include "gk/kernel/handlers.h"
#include "gk/raster/blit.h"
#include "gk/raster/image.h"

namespace gk {

namespace {

// Unpacks the eleven argument words that both bitmap copies share and hands them to the given
// routine: source and destination descriptors, three rectangles and a mode. Source and destination
// surfaces are in use together, which relies on the cache keeping its two latest entries valid.
// Only the low three bits of the mode count, so 9 acts as 1.
template <class Blit>
uint32_t blit(Kernel& k, const Args& a, Blit&& run) {
  Surface& src = k.bitmap(a.pointer(0));
  Surface& dst = k.bitmap(a.pointer(2));
  const Box from = read_rect(k.memory(), a.pointer(4)).box();
  const Box to = read_rect(k.memory(), a.pointer(6)).box();
  const Box c = read_rect(k.memory(), a.pointer(8)).box();
  run(src, dst, from, to, ClipRect{c.left, c.top, c.right, c.bottom},
      WriteMode(a.value(10) & 7));
  return 0;
}

}  // namespace

uint32_t gk_image_size(Kernel& k, const Args& a) {
  return image_size(k.screen(), read_rect(k.memory(), a.pointer(0)).box());
}

uint32_t gk_save_image(Kernel& k, const Args& a) {
  save_image(k.screen(), read_rect(k.memory(), a.pointer(0)).box(), k.memory(),
             a.pointer(2).linear());
  return 0;
}

uint32_t gk_put_image(Kernel& k, const Args& a) {
  // Unlike saving, putting is held to the drawing limit, and it combines dots by the current fill
  // mode rather than an argument.
  put_image(k.screen(), k.drawing_limit(), read_rect(k.memory(), a.pointer(0)).box(), k.memory(),
            a.pointer(2).linear(), k.state().fill_mode);
  return 0;
}

uint32_t gk_copy_bits(Kernel& k, const Args& a) { return blit(k, a, copy_bits); }

uint32_t gk_stretch_bits(Kernel& k, const Args& a) { return blit(k, a, stretch_bits); }

}  // namespace gk
