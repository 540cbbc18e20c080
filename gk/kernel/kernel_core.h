// SPDX-License-Identifier: MIT
#pragma once
// The installed kernel: its state, its block, the screen surface, and the
// services that several operations share (cursor, BIOS and DOS calls).

#include <cstdint>
#include <optional>

#include "gk/kernel.h"
#include "gk/kernel/state.h"
#include "gk/kernel/surface_cache.h"
#include "gk/raster/dot_set.h"
#include "gk/raster/paint.h"
#include "gk/raster/shapes.h"
#include "pc/machine.h"

namespace gk {

class Kernel {
 public:
  Kernel(pc::Machine& machine, uint16_t segment, KernelOptions options);
  Kernel(const Kernel&) = delete;
  Kernel& operator=(const Kernel&) = delete;

  pc::Machine& machine() { return machine_; }
  pc::Memory& memory() { return machine_.memory(); }
  pc::Cpu& cpu() { return machine_.cpu(); }
  KernelState& state() { return state_; }
  uint16_t segment() const { return segment_; }
  pc::FarPtr at(uint16_t offset) const { return pc::FarPtr{offset, segment_}; }

  Surface& screen() { return screen_; }
  // The bitmap a program names by its descriptor: the kernel's own screen
  // descriptor uses the surface built at installation, any other is read
  // through the cache (the two most recent stay valid together).
  Surface& bitmap(pc::FarPtr desc) {
    return desc == at(KERNEL_SCREEN_DESC_OFFSET) ? screen_ : bitmaps_.get(desc);
  }
  // Where figures may go: the clip rectangle on the screen.
  ClipRect drawing_limit() const { return state_.clip.intersect(SCREEN_RECT); }
  DotSet new_figure() const { return DotSet(drawing_limit()); }
  void paint_screen(const DotSet& dots, const Ink& ink, WriteMode mode) {
    paint(screen_, dots, ink, mode);
  }
  // A filled rectangle inside the drawing limit.
  void paint_screen_rect(const Box& box, const Ink& ink, WriteMode mode) {
    paint_rect(screen_, ClipRect{box.left, box.top, box.right, box.bottom}.intersect(drawing_limit()),
               ink, mode);
  }
  text::Advance draw_char(int x, int y, uint8_t c);
  // The kernel's own text renderer, which draws a string as one run; null
  // when a test stands in for it (draw_char then calls the stand-in).
  text::TextRenderer* text_renderer() {
    return options_.draw_char.target<text::TextRenderer>();
  }

  // The cursor in video memory (cursor.cpp).
  void cursor_take_down();
  // Puts the cursor back when it is shown on an open screen and not in
  // video memory already; asked after every operation that uses the screen.
  void cursor_put_up() {
    const CursorState& c = state_.cursor;
    if (!c.drawn && c.shown && state_.screen_open) draw_cursor();
  }
  void cursor_refresh() {
    cursor_take_down();
    cursor_put_up();
  }
  void move_cursor_to(Point p);  // kept inside the limits
  // True when the cursor is not in video memory or none of its dots lies in
  // `reach`; false for an unknown reach.
  bool cursor_clear_of(const std::optional<ClipRect>& reach) const;

  // Every setting back to its start value (pen, modes, clip, text, cursor,
  // mouse driver), for a program that starts using the kernel. The cursor
  // leaves video memory first; whether the screen is open stays as it is.
  void reset_settings();

  // BIOS and DOS through their interrupts; the entry restores the caller's
  // registers afterwards.
  void set_video_mode(uint8_t mode);
  std::optional<uint16_t> take_key();

 private:
  void draw_cursor();
  // Writes the screen descriptor and its row table into the block.
  static pc::FarPtr write_screen_desc(pc::Memory& memory, uint16_t segment);

  pc::Machine& machine_;
  uint16_t segment_;
  KernelOptions options_;
  KernelState state_;
  Surface screen_;
  SurfaceCache bitmaps_;
};

}  // namespace gk
