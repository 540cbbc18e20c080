// SPDX-License-Identifier: MIT
#include "host/events/input_rules.h"

#include <algorithm>
#include <cmath>

#include "host/keys/typed_text.h"
#include "host/screen/screen_dots.h"
#include "pc/machine.h"

namespace host {

// Turns a host's key, text and mouse calls into changes of the machine's keyboard and mouse.
// Pressed make codes are remembered in held_, which key_up consults before it sends a release and
// release_everything empties; codes queued by type and paste bypass that set. The mouse calls read
// the current state, alter part of it and write it back, and move_by carries fractions of a dot
// from call to call.
void InputRules::key_down(pc::Machine& machine, uint8_t make) {
  machine.keyboard().press(make);
  held_.insert(make);
}

void InputRules::key_up(pc::Machine& machine, uint8_t make) {
  if (held_.erase(make)) machine.keyboard().release(make);
}

void InputRules::type(pc::Machine& machine, std::span<const uint8_t> scan_codes) {
  for (uint8_t code : scan_codes) machine.keyboard().queue(code);
}

int InputRules::paste(pc::Machine& machine, std::string_view text) {
  const TypedText typed = typed_text(text);
  type(machine, typed.scan_codes);
  return typed.skipped;
}

bool InputRules::set_button(pc::Machine& machine, MouseButton button, bool down) {
  // A press of a button already down leaves the copy equal to the state before it, so the result
  // is false.
  pc::MouseState s = machine.mouse().state();
  const pc::MouseState before = s;
  (button == MouseButton::Left ? s.left : s.right) = down;
  machine.mouse().set_state(s);
  return !(s == before);
}

void InputRules::move_to(pc::Machine& machine, int x, int y) {
  pc::MouseState s = machine.mouse().state();
  s.x = x;
  s.y = y;
  machine.mouse().set_state(s);
}

void InputRules::move_by(pc::Machine& machine, double dx, double dy) {
  const pc::MouseState s = machine.mouse().state();
  constexpr int LAST_X = ScreenDots::WIDTH - 1, LAST_Y = ScreenDots::HEIGHT - 1;
  dx_ = within_screen(dx_ + dx, s.x, LAST_X);
  dy_ = within_screen(dy_ + dy, s.y, LAST_Y);
  // Truncation goes towards zero, so both directions add up alike: 0.6 twice makes 1.2, a step of
  // 1 with 0.2 kept.
  const int step_x = int(std::trunc(dx_));
  const int step_y = int(std::trunc(dy_));
  if (step_x == 0 && step_y == 0) return;
  const int x = std::clamp(s.x + step_x, 0, LAST_X);
  const int y = std::clamp(s.y + step_y, 0, LAST_Y);
  // Tested again at the new position: from LAST_X - 1, a motion of 3.5 stops at LAST_X and its
  // leftover 0.5 is dropped.
  dx_ = within_screen(dx_ - step_x, x, LAST_X);
  dy_ = within_screen(dy_ - step_y, y, LAST_Y);
  move_to(machine, x, y);
}

// Motion that presses against an edge of the screen is lost there, its
// fraction of a dot with it, so that the way back starts at the edge.
double InputRules::within_screen(double fraction, int at, int last) {
  return (at == 0 && fraction < 0) || (at == last && fraction > 0) ? 0 : fraction;
}

void InputRules::release_everything(pc::Machine& machine) {
  for (uint8_t make : held_) machine.keyboard().release(make);
  held_.clear();
  pc::MouseState s = machine.mouse().state();
  s.left = s.right = false;
  machine.mouse().set_state(s);
}

std::string paste_skipped_note(int skipped) {
  return "paste: " + std::to_string(skipped) +
         (skipped == 1 ? " character has" : " characters have") + " no key on the PC and " +
         (skipped == 1 ? "was" : "were") + " skipped";
}

}  // namespace host
