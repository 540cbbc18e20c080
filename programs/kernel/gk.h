// SPDX-License-Identifier: MIT
#pragma once
// The bindings of the resident graphics kernel: one gk_ function per
// operation.
//
// Calling convention of the kernel (vector 7Ch, entry preceded by the word
// FADEh): the arguments lie on the PC stack as 16-bit words, the first
// argument at the lowest address (a far pointer as offset, then segment);
// BX = operation number, AX = 0, DS = 0; far call through the doubleword at
// 0000:01F0; the result comes back in AX (DX:AX for 32 bits). The bindings
// keep BP, DS, SI and DI across the call and drop the words afterwards.
// Operations 0x2E, 0x30, 0x4C and 0x4E take the word 127 after their first
// pointer.
//
// The kernel reads its records through far pointers, so every record lies
// in PC memory. Big buffers (fonts, bitmaps, saved images, the directory
// listing, bitmap descriptors) are passed as far pointers that the program
// allocated from DOS. Small records (rectangles, points, strings, the
// out-parameters) are passed as C++ values; the binding copies them into
// the scratch area given to gk_attach for the call, and copies the
// non-const ones back after it. A call whose records do not fit in the
// scratch area throws GkBindingError; nothing is truncated.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "pc/memory.h"

namespace pc {
class Cpu;
}

namespace vellomatic {

inline constexpr uint16_t KERNEL_SIGNATURE = 0xFADE;
inline constexpr uint8_t KERNEL_VECTOR = 0x7C;
// The word that operations 0x2E, 0x30, 0x4C and 0x4E take after their first
// pointer.
inline constexpr uint16_t KERNEL_STRING_LIMIT = 127;

#pragma pack(push, 1)
// A rectangle in screen dots; shapes take left/top as the anchor and
// right/bottom as the other corner, in any order.
struct KernelRect {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  friend constexpr bool operator==(const KernelRect&, const KernelRect&) = default;
};

struct KernelPoint {
  int16_t x = 0;
  int16_t y = 0;
  friend constexpr bool operator==(const KernelPoint&, const KernelPoint&) = default;
};

// The indices of the first and last vertex of a polygon.
struct PolygonRange {
  int16_t first = 0;
  int16_t last = 0;
};

// A key taken by gk_key_event: byte 0 the character, byte 1 the scan code.
struct KeyEventRecord {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  constexpr uint16_t key_code() const { return uint16_t((scan << 8) | ascii); }
};

// The kernel's bitmap descriptor, 16-bit words:
//   0      copied from the screen descriptor
//   1      0 off-screen, 1 the screen
//   2-3    not used
//   4      bytes per row = (width x bits per dot + 7) / 8
//   5      width in dots
//   6      rows
//   7-8    copied from the screen descriptor
//   9      bits per dot
//   10     planes
//   11-12  far pointer to the row table of plane 0 (one far pointer a row);
//          further planes follow with a far pointer each.
struct BitmapDesc {
  uint16_t kind = 0;
  uint16_t on_screen = 0;
  uint16_t unused2 = 0;
  uint16_t unused3 = 0;
  uint16_t bytes_per_row = 0;
  uint16_t width = 0;
  uint16_t rows = 0;
  uint16_t word7 = 0;
  uint16_t word8 = 0;
  uint16_t bits_per_dot = 0;
  uint16_t planes = 0;
  pc::FarPtr row_table;  // plane 0
};
#pragma pack(pop)
static_assert(sizeof(KernelRect) == 8);
static_assert(sizeof(KernelPoint) == 4);
static_assert(sizeof(PolygonRange) == 4);
static_assert(sizeof(KeyEventRecord) == 2);
static_assert(sizeof(BitmapDesc) == 26);

// The button word of the mouse reads: negative when nothing is new.
using MouseButtons = int16_t;
inline constexpr MouseButtons MOUSE_NONE = 0;
inline constexpr MouseButtons MOUSE_RIGHT = 1;
inline constexpr MouseButtons MOUSE_LEFT = 4;

// Write modes of pens, fills and text.
enum WriteMode : int16_t {
  N_REPLACE = 0,
  N_OVERLAY = 1,
  N_INVERT = 2,
  N_ERASE = 3,
  I_REPLACE = 4,
  I_OVERLAY = 5,
  I_INVERT = 6,
  I_ERASE = 7,
};

// Bits of gk_set_text_face.
inline constexpr int16_t FACE_BOLD = 0x01;
inline constexpr int16_t FACE_ITALIC = 0x02;
inline constexpr int16_t FACE_UNDERLINE = 0x04;
inline constexpr int16_t FACE_STRIKEOUT = 0x08;
inline constexpr int16_t FACE_PROPORTIONAL = 0x80;

// A binding used before gk_attach, or records too big for the scratch area.
class GkBindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Binds the bindings to the PC's processor and to the program's scratch
// area of `size` bytes in PC memory (allocated from DOS at start-up).
void gk_attach(pc::Cpu& cpu, pc::FarPtr scratch, uint16_t size);
void gk_detach();

// Start-up and shutdown.
int16_t gk_init();  // 0x94 (-6); -1 without a kernel, and nothing is called
void gk_open_screen(KernelRect& screen);           // 0x14A
void gk_set_input_mode(int16_t mode);              // 0x152
void gk_get_screen_bitmap(pc::FarPtr& screen_bitmap);  // 0x84
void gk_close();      // 0x10
void gk_terminate();  // 0x176

// Mouse and cursor.
void gk_set_mouse_type(int16_t code);              // 0x96
void gk_set_mouse_ratio(int16_t h, int16_t v);     // 0x144
void gk_enable_mouse(int16_t on);                  // 0x44
void gk_set_cursor_limits(int16_t left, int16_t top, int16_t right, int16_t bottom);  // 0xB4
void gk_set_cursor_style(int16_t style);           // 0x20
void gk_hide_cursor();                             // 0x88
void gk_show_cursor();                             // 0x16C
void gk_move_cursor(int16_t x, int16_t y);         // 0xD8
void gk_read_mouse(int16_t& x, int16_t& y, MouseButtons& buttons);  // 0x142
void gk_get_mouse(int16_t& x, int16_t& y, MouseButtons& buttons, int16_t& c);  // 0x130

// Key events.
int16_t gk_key_event(KeyEventRecord& event);  // 0xA8 (0, event*): nonzero when taken
void gk_flush_events();                       // 0x174

// Records and clipping.
void gk_clip_rect(const KernelRect& clip);  // 0x12
void gk_set_rect(KernelRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom);  // 0x166
void gk_set_point(KernelPoint& point, int16_t x, int16_t y);  // 0x164
int16_t gk_point_in_rect(const KernelPoint& point, const KernelRect& rect);  // 0x11A

// The pen.
void gk_move_to(int16_t x, int16_t y);           // 0xDC
void gk_line_to(int16_t x, int16_t y);           // 0xB8
void gk_get_pen(int16_t& x, int16_t& y);         // 0x136
void gk_plot(int16_t x, int16_t y);              // 0x160
int16_t gk_get_pixel(int16_t x, int16_t y);      // 0x82
void gk_set_pen_size(int16_t w, int16_t h);      // 0x100
void gk_set_pen_mode(int16_t mode);              // 0xF8
void gk_set_line_end(int16_t end);               // 0xF0
void gk_set_line_dash(int16_t dash);             // 0xF4
void gk_set_pen_value(int16_t value);            // 0xFE
void gk_pen_normal();                            // 0xFA
void gk_set_fill_mode(int16_t mode);             // 0x13E

// Shapes.
void gk_erase_rect(const KernelRect& rect);                     // 0x40
void gk_frame_rect(const KernelRect& rect);                     // 0x66
void gk_fill_rect(const KernelRect& rect, int16_t pattern);     // 0x5A
void gk_frame_round_rect(const KernelRect& rect, int16_t cw, int16_t ch);  // 0x68
void gk_fill_round_rect(const KernelRect& rect, int16_t cw, int16_t ch, int16_t pattern);  // 0x5C
void gk_frame_oval(const KernelRect& rect);                     // 0x62
void gk_fill_oval(const KernelRect& rect, int16_t pattern);     // 0x56
// The count argument is always 1.
void gk_frame_poly(const PolygonRange& range, std::span<const KernelPoint> points);  // 0x64
void gk_fill_poly(const PolygonRange& range, std::span<const KernelPoint> points,
                  int16_t pattern);  // 0x58

// Images and bitmaps (buffers and descriptors in PC memory).
int32_t gk_image_size(const KernelRect& rect);                  // 0x8E
void gk_save_image(const KernelRect& rect, pc::FarPtr buffer);  // 0x140
void gk_put_image(const KernelRect& rect, pc::FarPtr buffer);   // 0x1B0
void gk_copy_bits(pc::FarPtr src, pc::FarPtr dst, const KernelRect& src_rect,
                  const KernelRect& dst_rect, const KernelRect& clip, int16_t mode);  // 0x18
void gk_stretch_bits(pc::FarPtr src, pc::FarPtr dst, const KernelRect& src_rect,
                     const KernelRect& dst_rect, const KernelRect& clip, int16_t mode);  // 0x1BA

// Fonts and text. Strings are copied with a terminating NUL.
void gk_set_font(pc::FarPtr font);                                          // 0x154
int16_t gk_load_font(std::string_view name, pc::FarPtr buffer, uint16_t size);  // 0x4C
// What the first `size` bytes at `font` hold: GK_FONT_NONE when they are not
// a valid font image, else its kind. Every font load checks with it.
inline constexpr int16_t GK_FONT_NONE = 0, GK_FONT_BITMAPPED = 1, GK_FONT_STROKED = 2;
int16_t gk_check_font(pc::FarPtr font, uint16_t size);                     // 0x4A
void gk_draw_char(int16_t c);                                               // 0x2C
void gk_draw_string(std::string_view text);                                 // 0x2E
void gk_draw_text(pc::FarPtr buffer, int16_t first, int16_t count);         // 0x30
void gk_draw_text(std::string_view buffer, int16_t first, int16_t count);   // 0x30
void gk_set_text_face(int16_t bits);       // 0x188
void gk_set_text_mode(int16_t mode);       // 0x18C
void gk_set_text_path(int16_t tenths);     // 0x18E
void gk_set_text_slant(int16_t tenths);    // 0x194
void gk_set_text_angle(int16_t tenths);    // 0x184
void gk_set_char_size(int16_t w, int16_t h);  // 0x192
void gk_set_underline(int16_t kind);       // 0x198
void gk_set_underline_gap(int16_t gap);    // 0x190

// Directory search: fills the listing and returns the number of entries.
int16_t gk_find_files(std::string_view pattern, pc::FarPtr listing, int16_t max);  // 0x4E

}  // namespace vellomatic
