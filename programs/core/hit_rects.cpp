// SPDX-License-Identifier: MIT
#include "programs/core/hit_rects.h"

namespace vellomatic {

HitRects hit_rects;

namespace {

constexpr int MENU_LINES = 8;
constexpr int LEFT_BUTTONS = 6;
constexpr int RIGHT_BUTTONS = 5;

struct Corners {
  int16_t left, top, right, bottom;
};

constexpr Corners STATUS_FIELDS[] = {{0, 189, 64, 199}, {65, 189, 168, 199}, {169, 189, 280, 199}};

void set_hit(HitRect& hit, int left, int top, int right, int bottom, int code) {
  gk_set_rect(hit.rect, int16_t(left), int16_t(top), int16_t(right), int16_t(bottom));
  hit.code = int16_t(code);
}

}  // namespace

void layout_hit_rects() {
  auto hit = hit_rects.menu_hit_rects.begin();
  for (int k = 0; k < MENU_LINES; ++k) set_hit(*hit++, 15, 59 + 8 * k, 35, 66 + 8 * k, k + 1);
  for (int i = 0; i < LEFT_BUTTONS; ++i) set_hit(*hit++, 45, 90 + 8 * i, 72, 98 + 8 * i, FIRST_BUTTON_CODE + 10 * i);
  for (int i = 0; i < RIGHT_BUTTONS; ++i)
    set_hit(*hit++, 181, 90 + 8 * i, 208, 98 + 8 * i, FIRST_BUTTON_CODE + 1 + 10 * i);
  for (size_t i = 0; i < hit_rects.status_button_rects.size(); ++i) {
    const Corners& c = STATUS_FIELDS[i];
    gk_set_rect(hit_rects.status_button_rects[i], c.left, c.top, c.right, c.bottom);
  }
}

void reset_hit_rects() { hit_rects = HitRects{}; }

}  // namespace vellomatic
