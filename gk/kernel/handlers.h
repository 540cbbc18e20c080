// SPDX-License-Identifier: MIT
#pragma once
// One handler per kernel operation, grouped by topic in ops_*.cpp. A handler
// reads its argument words and returns the call's result (AX, or DX:AX).

#include <cstdint>
#include <optional>

#include "gk/kernel/args.h"
#include "gk/kernel/kernel_core.h"

namespace gk {

using Handler = uint32_t (*)(Kernel&, const Args&);

// The dots an operation that uses the screen may read or write, worked out
// from its arguments and the state before it runs; nothing when it may reach
// anywhere (or read memory that may lie in video memory). An operation
// whose reach misses the cursor runs with the cursor left in place.
using Reach = std::optional<ClipRect> (*)(Kernel&, const Args&);

#define GK_HANDLER(name) uint32_t name(Kernel& k, const Args& a)

// ops_screen.cpp
GK_HANDLER(gk_init);
GK_HANDLER(gk_open_screen);
GK_HANDLER(gk_set_input_mode);
GK_HANDLER(gk_get_screen_bitmap);
GK_HANDLER(gk_close);
GK_HANDLER(gk_terminate);
GK_HANDLER(gk_clip_rect);
GK_HANDLER(gk_set_rect);
GK_HANDLER(gk_set_point);
GK_HANDLER(gk_point_in_rect);

// ops_pen.cpp
GK_HANDLER(gk_move_to);
GK_HANDLER(gk_line_to);
GK_HANDLER(gk_get_pen);
GK_HANDLER(gk_plot);
GK_HANDLER(gk_get_pixel);
GK_HANDLER(gk_set_pen_size);
GK_HANDLER(gk_set_pen_mode);
GK_HANDLER(gk_set_line_end);
GK_HANDLER(gk_set_line_dash);
GK_HANDLER(gk_set_pen_value);
GK_HANDLER(gk_pen_normal);
GK_HANDLER(gk_set_fill_mode);

// ops_shapes.cpp
GK_HANDLER(gk_erase_rect);
GK_HANDLER(gk_frame_rect);
GK_HANDLER(gk_fill_rect);
GK_HANDLER(gk_frame_round_rect);
GK_HANDLER(gk_fill_round_rect);
GK_HANDLER(gk_frame_oval);
GK_HANDLER(gk_fill_oval);
GK_HANDLER(gk_frame_poly);
GK_HANDLER(gk_fill_poly);

// ops_bitmaps.cpp
GK_HANDLER(gk_image_size);
GK_HANDLER(gk_save_image);
GK_HANDLER(gk_put_image);
GK_HANDLER(gk_copy_bits);
GK_HANDLER(gk_stretch_bits);

// ops_text.cpp
GK_HANDLER(gk_set_font);
GK_HANDLER(gk_draw_char);
GK_HANDLER(gk_draw_string);
GK_HANDLER(gk_draw_text);
GK_HANDLER(gk_set_text_face);
GK_HANDLER(gk_set_text_mode);
GK_HANDLER(gk_set_text_path);
GK_HANDLER(gk_set_text_slant);
GK_HANDLER(gk_set_text_angle);
GK_HANDLER(gk_set_char_size);
GK_HANDLER(gk_set_underline);
GK_HANDLER(gk_set_underline_gap);

// ops_input.cpp
GK_HANDLER(gk_set_mouse_type);
GK_HANDLER(gk_set_mouse_ratio);
GK_HANDLER(gk_enable_mouse);
GK_HANDLER(gk_set_cursor_limits);
GK_HANDLER(gk_set_cursor_style);
GK_HANDLER(gk_hide_cursor);
GK_HANDLER(gk_show_cursor);
GK_HANDLER(gk_move_cursor);
GK_HANDLER(gk_read_mouse);
GK_HANDLER(gk_get_mouse);
GK_HANDLER(gk_key_event);
GK_HANDLER(gk_flush_events);

// ops_files.cpp
GK_HANDLER(gk_load_font);
GK_HANDLER(gk_check_font);
GK_HANDLER(gk_find_files);

#define GK_REACH(name) std::optional<ClipRect> name(Kernel& k, const Args& a)

GK_REACH(gk_plot_reach);       // ops_pen.cpp
GK_REACH(gk_get_pixel_reach);  // ops_pen.cpp
GK_REACH(gk_draw_char_reach);  // ops_text.cpp

#undef GK_HANDLER
#undef GK_REACH

}  // namespace gk
