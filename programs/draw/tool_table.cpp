// SPDX-License-Identifier: MIT
#include "programs/draw/tool_table.h"

#include "programs/draw/commands.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/putty_tool.h"
#include "programs/draw/spline_tool.h"
#include "programs/draw/stamp_tool.h"
#include "programs/draw/tools.h"

namespace vellomatic {

namespace {

// Maps each command code that starts a tool to a row saying what to run and with which settings;
// find_tool searches the rows in order. Several commands can share one tool and differ only in the
// value for a GraphicsState field, named by a member pointer. The small run_ functions give tools
// that take an argument the parameterless form that a row's function pointer needs.
KeyCode run_rays() { return line_tool(LineKind::RAYS); }
KeyCode run_line() { return line_tool(LineKind::LINE); }
// The pattern is read when the tool starts, not when the table is built, so the current choice is
// used.
KeyCode run_spray() { return spray_tool(graphics_state.spray_pattern); }

// A row with this null member pointer has no field to set and its style_value means nothing. Test
// for it before applying the pointer with .* or ->*, which is undefined for null.
constexpr int16_t GraphicsState::*NO_STYLE = nullptr;
constexpr auto RECT = &GraphicsState::rect_style;
constexpr auto ROUND = &GraphicsState::round_rect_style;
constexpr auto OVAL = &GraphicsState::oval_style;
constexpr auto POLY = &GraphicsState::polygon_style;
constexpr auto STAMP = &GraphicsState::stamp_cut;
constexpr auto PUTTY = &GraphicsState::putty_cut;
constexpr int16_t KEEP = NO_CURSOR_CHANGE;

// The first row with a matching code wins, so a code must appear once; commands with a _LOWER twin
// need a row for each. For the stamp, style_value becomes stamp_cut: with 1 (CMD_FAST_DRAG)
// save_stamp erases the rectangle after saving it, with 0 (CMD_FAST_COPY) the screen keeps it.
// Names fill exactly 20 characters, as show_tool_name writes them over the previous one.
const ToolRow TOOL_TABLE[] = {
    {CMD_PENCIL, "    Pencil Draw     ", pencil_tool, NO_STYLE, 0, true, KEEP},
    {CMD_LINE, " Rubber Band Drawto ", run_line, NO_STYLE, 0, true, KEEP},
    {CMD_RAYS, "     Rays  Draw     ", run_rays, NO_STYLE, 0, true, KEEP},
    {CMD_K_LINE, "   K-Line Drawto    ", k_line_tool, NO_STYLE, 0, true, KEEP},
    {CMD_RECT, "     Rectangle      ", rect_tool, RECT, OUTLINE, true, KEEP},
    {CMD_FILL_OUTLINE_RECT, "  Fill Outl. Rect.  ", rect_tool, RECT, FILL_AND_OUTLINE, true, KEEP},
    {CMD_FILLED_RECT, "  Filled Rectangle  ", rect_tool, RECT, FILL, true, KEEP},
    {CMD_ROUND_RECT, "   Rounded Rect.    ", round_rect_tool, ROUND, OUTLINE, true, KEEP},
    {CMD_FILL_OUTLINE_ROUND_RECT, " Fl. Otl. Rd. Rect. ", round_rect_tool, ROUND, FILL_AND_OUTLINE,
     true, KEEP},
    {CMD_FILLED_ROUND_RECT, " Filled Rnd. Rect.  ", round_rect_tool, ROUND, FILL, true, KEEP},
    {CMD_OVAL, "        Oval        ", oval_tool, OVAL, OUTLINE, true, KEEP},
    {CMD_FILL_OUTLINE_OVAL, "  Fill Outl. Oval   ", oval_tool, OVAL, FILL_AND_OUTLINE, true, KEEP},
    {CMD_FILLED_OVAL, "    Filled Oval     ", oval_tool, OVAL, FILL, true, KEEP},
    {CMD_POLYGON, "    Polygon Draw    ", polygon_tool, POLY, OUTLINE, true, KEEP},
    {CMD_FILL_OUTLINE_POLYGON, " Fill Outl. Polygon ", polygon_tool, POLY, FILL_AND_OUTLINE, true,
     KEEP},
    {CMD_FILLED_POLYGON, "   Filled Polygon   ", polygon_tool, POLY, FILL, true, KEEP},
    {CMD_SPLINE, "    Spline  Draw    ", spline_tool, NO_STYLE, 0, true, KEEP},
    // The status line says " Seed  Pattern Fill " while a seed pattern is set.
    {CMD_SEED_FILL, "  Smart Solid Seed  ", seed_fill_tool, NO_STYLE, 0, true, CURSOR_ARROW},
    {CMD_SPRAY, "     Spray  Can     ", run_spray, NO_STYLE, 0, true, CURSOR_SQUARE},
    {CMD_ERASER, "       Eraser       ", eraser_tool, NO_STYLE, 0, true, KEEP},
    {CMD_ERASER_LOWER, "       Eraser       ", eraser_tool, NO_STYLE, 0, true, KEEP},
    {CMD_FAST_DRAG, " Drag to Stamp Buff ", stamp_tool, STAMP, 1, false, KEEP},
    {CMD_FAST_COPY, " Copy to Stamp Buff ", stamp_tool, STAMP, 0, false, KEEP},
    {CMD_DRAG_PUTTY, " Drag Putty to Buff ", putty_tool, PUTTY, 1, false, KEEP},
    {CMD_DRAG_PUTTY_LOWER, " Drag Putty to Buff ", putty_tool, PUTTY, 1, false, KEEP},
    {CMD_COPY_PUTTY, " Copy Putty to Buff ", putty_tool, PUTTY, 0, false, KEEP},
    {CMD_COPY_PUTTY_LOWER, " Copy Putty to Buff ", putty_tool, PUTTY, 0, false, KEEP},
};

}  // namespace

// The pointer refers to the constant table, so it stays valid throughout and is not freed. On
// nullptr, name_of goes on to its own list of names.
const ToolRow* find_tool(KeyCode command) {
  for (const ToolRow& row : TOOL_TABLE)
    if (row.command == command) return &row;
  return nullptr;
}

}  // namespace vellomatic
