// SPDX-License-Identifier: MIT
#include "gk/kernel/op_table.h"

#include <algorithm>
#include <array>

namespace gk {

namespace {

// Turns a hand-written list of operations into a table indexed by operation number, entirely at
// compile time. Each row of the list is joined with its reach function, if it has one, and the
// result is sorted, checked for duplicate and oversized numbers, and then spread into an array of
// pointers. The kernel's entry routine looks operations up there, and the flags tell it whether to
// handle the cursor and whether to return DX. These names keep the two flag columns readable.
constexpr bool SCREEN = true, STATE = false;
constexpr bool WIDE = true, WORD = false;

struct OpSpec {
  Op op;
  Handler handler;
  bool uses_screen;
  bool wide;
};

// Rows may stand in any order, since they are sorted later. SCREEN makes the entry routine take a
// drawn cursor down before the handler and put it back afterwards; with STATE a handler must see
// to the cursor itself if it touches dots. WIDE passes the upper half of the result in DX, while
// WORD drops it and leaves the caller's DX alone.
constexpr OpSpec OPS[] = {
    {Op::INIT, gk_init, STATE, WORD},
    {Op::OPEN_SCREEN, gk_open_screen, STATE, WORD},
    {Op::SET_INPUT_MODE, gk_set_input_mode, STATE, WORD},
    {Op::GET_SCREEN_BITMAP, gk_get_screen_bitmap, STATE, WORD},
    {Op::CLOSE, gk_close, STATE, WORD},
    {Op::TERMINATE, gk_terminate, STATE, WORD},
    {Op::SET_MOUSE_TYPE, gk_set_mouse_type, STATE, WORD},
    {Op::SET_MOUSE_RATIO, gk_set_mouse_ratio, STATE, WORD},
    {Op::ENABLE_MOUSE, gk_enable_mouse, STATE, WORD},
    {Op::SET_CURSOR_LIMITS, gk_set_cursor_limits, STATE, WORD},
    {Op::SET_CURSOR_STYLE, gk_set_cursor_style, STATE, WORD},
    {Op::HIDE_CURSOR, gk_hide_cursor, STATE, WORD},
    {Op::SHOW_CURSOR, gk_show_cursor, STATE, WORD},
    {Op::MOVE_CURSOR, gk_move_cursor, STATE, WORD},
    {Op::READ_MOUSE, gk_read_mouse, STATE, WORD},
    {Op::GET_MOUSE, gk_get_mouse, STATE, WORD},
    {Op::KEY_EVENT, gk_key_event, STATE, WORD},
    {Op::FLUSH_EVENTS, gk_flush_events, STATE, WORD},
    {Op::CLIP_RECT, gk_clip_rect, STATE, WORD},
    {Op::SET_RECT, gk_set_rect, STATE, WORD},
    {Op::SET_POINT, gk_set_point, STATE, WORD},
    {Op::POINT_IN_RECT, gk_point_in_rect, STATE, WORD},
    {Op::MOVE_TO, gk_move_to, STATE, WORD},
    {Op::LINE_TO, gk_line_to, SCREEN, WORD},
    {Op::GET_PEN, gk_get_pen, STATE, WORD},
    {Op::PLOT, gk_plot, SCREEN, WORD},
    {Op::GET_PIXEL, gk_get_pixel, SCREEN, WORD},
    {Op::SET_PEN_SIZE, gk_set_pen_size, STATE, WORD},
    {Op::SET_PEN_MODE, gk_set_pen_mode, STATE, WORD},
    {Op::SET_LINE_END, gk_set_line_end, STATE, WORD},
    {Op::SET_LINE_DASH, gk_set_line_dash, STATE, WORD},
    {Op::SET_PEN_VALUE, gk_set_pen_value, STATE, WORD},
    {Op::PEN_NORMAL, gk_pen_normal, STATE, WORD},
    {Op::SET_FILL_MODE, gk_set_fill_mode, STATE, WORD},
    {Op::ERASE_RECT, gk_erase_rect, SCREEN, WORD},
    {Op::FRAME_RECT, gk_frame_rect, SCREEN, WORD},
    {Op::FILL_RECT, gk_fill_rect, SCREEN, WORD},
    {Op::FRAME_ROUND_RECT, gk_frame_round_rect, SCREEN, WORD},
    {Op::FILL_ROUND_RECT, gk_fill_round_rect, SCREEN, WORD},
    {Op::FRAME_OVAL, gk_frame_oval, SCREEN, WORD},
    {Op::FILL_OVAL, gk_fill_oval, SCREEN, WORD},
    {Op::FRAME_POLY, gk_frame_poly, SCREEN, WORD},
    {Op::FILL_POLY, gk_fill_poly, SCREEN, WORD},
    {Op::IMAGE_SIZE, gk_image_size, STATE, WIDE},
    {Op::SAVE_IMAGE, gk_save_image, SCREEN, WORD},
    {Op::PUT_IMAGE, gk_put_image, SCREEN, WORD},
    {Op::COPY_BITS, gk_copy_bits, SCREEN, WORD},
    {Op::STRETCH_BITS, gk_stretch_bits, SCREEN, WORD},
    {Op::SET_FONT, gk_set_font, STATE, WORD},
    {Op::LOAD_FONT, gk_load_font, STATE, WORD},
    {Op::CHECK_FONT, gk_check_font, STATE, WORD},
    {Op::DRAW_CHAR, gk_draw_char, SCREEN, WORD},
    {Op::DRAW_STRING, gk_draw_string, SCREEN, WORD},
    {Op::DRAW_TEXT, gk_draw_text, SCREEN, WORD},
    {Op::SET_TEXT_FACE, gk_set_text_face, STATE, WORD},
    {Op::SET_TEXT_MODE, gk_set_text_mode, STATE, WORD},
    {Op::SET_TEXT_PATH, gk_set_text_path, STATE, WORD},
    {Op::SET_TEXT_SLANT, gk_set_text_slant, STATE, WORD},
    {Op::SET_TEXT_ANGLE, gk_set_text_angle, STATE, WORD},
    {Op::SET_CHAR_SIZE, gk_set_char_size, STATE, WORD},
    {Op::SET_UNDERLINE, gk_set_underline, STATE, WORD},
    {Op::SET_UNDERLINE_GAP, gk_set_underline_gap, STATE, WORD},
    {Op::FIND_FILES, gk_find_files, STATE, WORD},
};

// The operations whose reach is known before they run.
struct OpReach {
  Op op;
  Reach reach;
};

// A reach function must cover every dot its handler may read or write. If it is too small, the
// cursor stays in place under the drawing, and inverting it later leaves wrong dots behind.
constexpr OpReach REACHES[] = {
    {Op::PLOT, gk_plot_reach},
    {Op::GET_PIXEL, gk_get_pixel_reach},
    {Op::DRAW_CHAR, gk_draw_char_reach},
};

constexpr Reach reach_of(Op op) {
  for (const OpReach& r : REACHES)
    if (r.op == op) return r.reach;
  // Null is the cautious answer: LINE_TO has no reach, so a drawn cursor is taken down before
  // every line, while PLOT leaves it alone when the dot misses it.
  return nullptr;
}

// The table sorted by number at compile time.
constexpr std::array<OpEntry, std::size(OPS)> sorted_ops() {
  std::array<OpEntry, std::size(OPS)> out{};
  std::transform(std::begin(OPS), std::end(OPS), out.begin(), [](const OpSpec& s) {
    return OpEntry{s.op, s.handler, s.uses_screen, s.wide, reach_of(s.op)};
  });
  std::sort(out.begin(), out.end(), [](const OpEntry& a, const OpEntry& b) { return a.op < b.op; });
  return out;
}
// The direct table points into this array, so it needs static storage; a local copy could not
// supply addresses that are constant expressions.
constexpr auto SORTED = sorted_ops();
// Sorting has put equal numbers side by side, so comparing neighbours finds every duplicate.
// Without this check the later entry would silently replace the earlier one in the direct table.
static_assert(std::adjacent_find(SORTED.begin(), SORTED.end(), [](const OpEntry& a, const OpEntry& b) {
                return a.op == b.op;
              }) == SORTED.end(),
              "every operation number once");

static_assert(std::all_of(std::begin(OPS), std::end(OPS),
                          [](const OpSpec& e) { return size_t(e.op) < OP_LIMIT; }),
              "every operation number below the direct table's limit");

constexpr std::array<const OpEntry*, OP_LIMIT> direct_table() {
  // Slots start as null, and those that no operation fills stay so, which is how an unknown number
  // is recognised.
  std::array<const OpEntry*, OP_LIMIT> out{};
  for (const OpEntry& e : SORTED) out[size_t(e.op)] = &e;
  return out;
}
}  // namespace

// Filled in before any code runs, so a lookup cannot meet a half-built table, whatever the order
// of other static initialisation.
constinit const std::array<const OpEntry*, OP_LIMIT> OPS_BY_NUMBER = direct_table();

}  // namespace gk
