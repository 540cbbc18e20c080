// SPDX-License-Identifier: MIT
#pragma once
// The rectangles that commands place on the screen window: the working
// rectangle that the rectangle editors change and the printouts and
// transforms read, and one stored rectangle per purpose, which a command
// copies into the working rectangle before an editor runs and back after it,
// so each command remembers where its rectangle was last left.
//
// A SelectionRect is eight signed 16-bit words in screen dots (x 0..639,
// y 0..187), in this order; icon files store it in exactly this form:
//
//   word  field
//   0     left
//   1     right
//   2     left_shadow
//   3     right_shadow
//   4     top
//   5     top_shadow
//   6     bottom
//   7     bottom_shadow
//
// Every editor step changes an edge and its shadow by the same amount and
// every stored rectangle starts with each shadow equal to its edge, so a
// shadow always equals its edge.

#include <array>
#include <cstdint>
#include <span>

namespace vellomatic {

#pragma pack(push, 1)
struct SelectionRect {
  int16_t left = 0;
  int16_t right = 0;
  int16_t left_shadow = 0;
  int16_t right_shadow = 0;
  int16_t top = 0;
  int16_t top_shadow = 0;
  int16_t bottom = 0;
  int16_t bottom_shadow = 0;
  friend constexpr bool operator==(const SelectionRect&, const SelectionRect&) = default;
};
#pragma pack(pop)
inline constexpr std::size_t SELECTION_RECT_BYTES = 16;
static_assert(sizeof(SelectionRect) == SELECTION_RECT_BYTES);

// A rectangle whose shadows equal its edges.
constexpr SelectionRect make_selection_rect(int16_t left, int16_t top, int16_t right,
                                            int16_t bottom) {
  return SelectionRect{left, right, left, right, top, top, bottom, bottom};
}

// The start values of the stored rectangles.
inline constexpr SelectionRect FREE_FORM_RECT_START = make_selection_rect(160, 24, 480, 180);
inline constexpr SelectionRect LABEL_LARGE_RECT_START = make_selection_rect(8, 48, 472, 152);
inline constexpr SelectionRect LABEL_SMALL_RECT_START = make_selection_rect(8, 48, 424, 120);
inline constexpr SelectionRect ICON_RECT_START = make_selection_rect(160, 24, 480, 180);
inline constexpr SelectionRect ROTATION_SOURCE_RECT_START = make_selection_rect(240, 34, 400, 92);
inline constexpr SelectionRect ICON_FILE_RECT_START = make_selection_rect(8, 8, 328, 108);

// How the last editor ended (the editors also answer whether it was Enter).
inline constexpr int16_t RECT_PENDING = 0;
inline constexpr int16_t RECT_ACCEPTED = 1;
inline constexpr int16_t RECT_CANCELLED = 99;

// The working rectangle of the editors and the stored ones, one per purpose.
struct SelectionRects {
  SelectionRect working_rect;
  SelectionRect free_form_rect = FREE_FORM_RECT_START;      // free-form printout (full editor)
  SelectionRect label_large_rect = LABEL_LARGE_RECT_START;  // 4 x 1 7/16 label (move editor)
  SelectionRect label_small_rect = LABEL_SMALL_RECT_START;  // 3 1/2 x 15/16 label (move editor)
  SelectionRect icon_rect = ICON_RECT_START;  // icon inverse and flips (full editor)
  SelectionRect rotation_source_rect = ROTATION_SOURCE_RECT_START;  // (full editor)
  SelectionRect rotation_target_rect;  // rotation target, computed from the source
  SelectionRect icon_file_rect = ICON_FILE_RECT_START;  // icon file save (full editor)
  int16_t rect_outcome = RECT_PENDING;
};
extern SelectionRects selection_rects;

// The eight words in their stored order, little-endian, and back.
std::array<uint8_t, SELECTION_RECT_BYTES> selection_rect_bytes(const SelectionRect& rect);
SelectionRect selection_rect_from_bytes(std::span<const uint8_t, SELECTION_RECT_BYTES> bytes);

// Puts the working and stored rectangles and rect_outcome back to their
// start values.
void reset_selection_rects();

}  // namespace vellomatic
