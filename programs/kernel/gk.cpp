// SPDX-License-Identifier: MIT
// The bindings: each pushes its arguments in the kernel's order and calls
// the operation by number.

#include "programs/kernel/gk.h"

#include "programs/kernel/kernel_call.h"

namespace vellomatic {

namespace {

// Turns typed C++ calls into numbered kernel operations. Operations whose arguments are a few
// plain words take the short path through the call overloads; the others chain a KernelCall, where
// each link pushes its words in the order written and run makes the far call. The order of a chain
// is therefore the argument order the kernel sees and must not be rearranged. Apart from gk_init,
// which first looks for a kernel, the bindings rely on gk_attach having been called and on a
// kernel being there. Results are cut to a signed AX, except where 32 bits are needed.
int16_t ax_of(uint32_t result) { return int16_t(result & 0xFFFF); }

uint32_t call(uint16_t op) { return call_kernel_words(op, {}); }
uint32_t call(uint16_t op, int16_t a) {
  // The cast keeps the bit pattern, so a negative argument travels as two's complement: -6 becomes
  // 0xFFFA.
  const uint16_t words[] = {uint16_t(a)};
  return call_kernel_words(op, words);
}
uint32_t call(uint16_t op, int16_t a, int16_t b) {
  const uint16_t words[] = {uint16_t(a), uint16_t(b)};
  return call_kernel_words(op, words);
}

}  // namespace

// Start-up and shutdown.

int16_t gk_init() {
  // Without this test the far call would go through a vector that may be null or belong to
  // something else.
  if (!kernel_present()) return -1;
  return ax_of(KernelCall(0x94).word(-6).run());
}
// An out record is also copied in first, so the kernel sees the caller's values and fields it
// leaves alone come back unchanged.
void gk_open_screen(KernelRect& screen) { KernelCall(0x14A).out(screen).run(); }
void gk_set_input_mode(int16_t mode) { call(0x152, mode); }
void gk_get_screen_bitmap(pc::FarPtr& screen_bitmap) {
  // What comes back is a far pointer into PC memory, not the descriptor itself; only the pointer
  // passes through scratch.
  KernelCall(0x84).out(screen_bitmap).run();
}
void gk_close() { call(0x10); }
void gk_terminate() { call(0x176); }

// Mouse and cursor.

void gk_set_mouse_type(int16_t code) { call(0x96, code); }
void gk_set_mouse_ratio(int16_t h, int16_t v) { call(0x144, h, v); }
void gk_enable_mouse(int16_t on) { call(0x44, on); }
void gk_set_cursor_limits(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  // Four words exceed what the call overloads take, so the chain is used although no record is
  // involved.
  KernelCall(0xB4).word(left).word(top).word(right).word(bottom).run();
}
void gk_set_cursor_style(int16_t style) { call(0x20, style); }
void gk_hide_cursor() { call(0x88); }
void gk_show_cursor() { call(0x16C); }
void gk_move_cursor(int16_t x, int16_t y) { call(0xD8, x, y); }
void gk_read_mouse(int16_t& x, int16_t& y, MouseButtons& buttons) {
  KernelCall(0x142).out(x).out(y).out(buttons).run();
}
void gk_get_mouse(int16_t& x, int16_t& y, MouseButtons& buttons, int16_t& c) {
  // Four out-records are exactly MAX_COPY_BACKS; a fifth would make KernelCall throw.
  KernelCall(0x130).out(x).out(y).out(buttons).out(c).run();
}

// Key events.

int16_t gk_key_event(KeyEventRecord& event) {
  // The record is copied back whatever the result, so the caller must test the return value before
  // using the event.
  return ax_of(KernelCall(0xA8).word(0).out(event).run());
}
void gk_flush_events() { call(0x174); }

// Records and clipping.

void gk_clip_rect(const KernelRect& clip) { KernelCall(0x12).in(clip).run(); }
void gk_set_rect(KernelRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  // The kernel fills the scratch copy, and the caller's rectangle changes only when run copies it
  // back.
  KernelCall(0x166).out(rect).word(left).word(top).word(right).word(bottom).run();
}
void gk_set_point(KernelPoint& point, int16_t x, int16_t y) {
  KernelCall(0x164).out(point).word(x).word(y).run();
}
int16_t gk_point_in_rect(const KernelPoint& point, const KernelRect& rect) {
  // Both records lie in scratch together: with nothing else in progress the point takes bytes 0 to
  // 3 and the rectangle bytes 4 to 11.
  return ax_of(KernelCall(0x11A).in(point).in(rect).run());
}

// The pen.

void gk_move_to(int16_t x, int16_t y) { call(0xDC, x, y); }
void gk_line_to(int16_t x, int16_t y) { call(0xB8, x, y); }
void gk_get_pen(int16_t& x, int16_t& y) { KernelCall(0x136).out(x).out(y).run(); }
void gk_plot(int16_t x, int16_t y) { call(0x160, x, y); }
int16_t gk_get_pixel(int16_t x, int16_t y) {
  // The value is sign-extended from AX, so 0xFFFF reads as -1.
  return ax_of(call(0x82, x, y));
}
void gk_set_pen_size(int16_t w, int16_t h) { call(0x100, w, h); }
void gk_set_pen_mode(int16_t mode) { call(0xF8, mode); }
void gk_set_line_end(int16_t end) { call(0xF0, end); }
void gk_set_line_dash(int16_t dash) { call(0xF4, dash); }
void gk_set_pen_value(int16_t value) { call(0xFE, value); }
void gk_pen_normal() { call(0xFA); }
void gk_set_fill_mode(int16_t mode) { call(0x13E, mode); }

// Shapes.

void gk_erase_rect(const KernelRect& rect) { KernelCall(0x40).in(rect).run(); }
void gk_frame_rect(const KernelRect& rect) { KernelCall(0x66).in(rect).run(); }
void gk_fill_rect(const KernelRect& rect, int16_t pattern) {
  KernelCall(0x5A).in(rect).word(pattern).run();
}
void gk_frame_round_rect(const KernelRect& rect, int16_t cw, int16_t ch) {
  KernelCall(0x68).in(rect).word(cw).word(ch).run();
}
void gk_fill_round_rect(const KernelRect& rect, int16_t cw, int16_t ch, int16_t pattern) {
  KernelCall(0x5C).in(rect).word(cw).word(ch).word(pattern).run();
}
void gk_frame_oval(const KernelRect& rect) { KernelCall(0x62).in(rect).run(); }
void gk_fill_oval(const KernelRect& rect, int16_t pattern) {
  KernelCall(0x56).in(rect).word(pattern).run();
}
void gk_frame_poly(const PolygonRange& range, std::span<const KernelPoint> points) {
  // The leading 1 is the count argument. Range and vertices share the scratch area, 4 bytes each:
  // 100 vertices need 404 bytes, and a polygon that does not fit throws before the kernel is
  // called. The indices in the range are not compared with the number of points.
  KernelCall(0x64).word(1).in(range).array(points).run();
}
void gk_fill_poly(const PolygonRange& range, std::span<const KernelPoint> points,
                  int16_t pattern) {
  // Same layout as gk_frame_poly, with the pattern as the last word.
  KernelCall(0x58).word(1).in(range).array(points).word(pattern).run();
}

// Images and bitmaps.

int32_t gk_image_size(const KernelRect& rect) {
  // Takes the whole DX:AX, because a size may pass 32767: 40000 cut to a signed AX would read as
  // -25536.
  return int32_t(KernelCall(0x8E).in(rect).run());
}
void gk_save_image(const KernelRect& rect, pc::FarPtr buffer) {
  // The buffer is passed as a bare address and its size is not checked here; the caller must have
  // allocated enough for the rectangle.
  KernelCall(0x140).in(rect).far(buffer).run();
}
void gk_put_image(const KernelRect& rect, pc::FarPtr buffer) {
  KernelCall(0x1B0).in(rect).far(buffer).run();
}
void gk_copy_bits(pc::FarPtr src, pc::FarPtr dst, const KernelRect& src_rect,
                  const KernelRect& dst_rect, const KernelRect& clip, int16_t mode) {
  // Two far pointers, three rectangle pointers and the mode make 11 of the 16 words allowed, and
  // the rectangles take 24 bytes of scratch.
  KernelCall(0x18).far(src).far(dst).in(src_rect).in(dst_rect).in(clip).word(mode).run();
}
void gk_stretch_bits(pc::FarPtr src, pc::FarPtr dst, const KernelRect& src_rect,
                     const KernelRect& dst_rect, const KernelRect& clip, int16_t mode) {
  KernelCall(0x1BA).far(src).far(dst).in(src_rect).in(dst_rect).in(clip).word(mode).run();
}

// Fonts and text. The operations that take a string or a text buffer have
// KERNEL_STRING_LIMIT after it.

void gk_set_font(pc::FarPtr font) { KernelCall(0x154).far(font).run(); }
int16_t gk_load_font(std::string_view name, pc::FarPtr buffer, uint16_t size) {
  // The limit word belongs directly after the name's pointer, before the buffer. It is a constant,
  // not the length of this name, and the binding does not shorten a longer one.
  return ax_of(
      KernelCall(0x4C).text(name).word(KERNEL_STRING_LIMIT).far(buffer).word(size).run());
}
int16_t gk_check_font(pc::FarPtr font, uint16_t size) {
  return ax_of(KernelCall(0x4A).far(font).word(size).run());
}
void gk_draw_char(int16_t c) { call(0x2C, c); }
void gk_draw_string(std::string_view text) {
  KernelCall(0x2E).text(text).word(KERNEL_STRING_LIMIT).run();
}
void gk_draw_text(pc::FarPtr buffer, int16_t first, int16_t count) {
  // The text already lies in PC memory, so no scratch is used and first and count go to the kernel
  // unchecked.
  KernelCall(0x30).far(buffer).word(KERNEL_STRING_LIMIT).word(first).word(count).run();
}
void gk_draw_text(std::string_view buffer, int16_t first, int16_t count) {
  // Same operation for host text: the whole buffer is copied, not just the part selected by first
  // and count, so scratch must hold its full length plus the NUL.
  KernelCall(0x30).text(buffer).word(KERNEL_STRING_LIMIT).word(first).word(count).run();
}
void gk_set_text_face(int16_t bits) { call(0x188, bits); }
void gk_set_text_mode(int16_t mode) { call(0x18C, mode); }
void gk_set_text_path(int16_t tenths) { call(0x18E, tenths); }
void gk_set_text_slant(int16_t tenths) { call(0x194, tenths); }
void gk_set_text_angle(int16_t tenths) { call(0x184, tenths); }
void gk_set_char_size(int16_t w, int16_t h) { call(0x192, w, h); }
void gk_set_underline(int16_t kind) { call(0x198, kind); }
void gk_set_underline_gap(int16_t gap) { call(0x190, gap); }

// Directory search.

int16_t gk_find_files(std::string_view pattern, pc::FarPtr listing, int16_t max) {
  // Only the pattern goes through scratch; the kernel writes the listing straight into the
  // caller's buffer, which must have room for max entries.
  return ax_of(
      KernelCall(0x4E).text(pattern).word(KERNEL_STRING_LIMIT).far(listing).word(max).run());
}

}  // namespace vellomatic
