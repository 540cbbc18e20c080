// SPDX-License-Identifier: MIT
#pragma once
// How host input becomes the PC's input, the same for every host (the
// window, the headless player, the web page): keys as XT make and break
// codes, typed and pasted text through the keyboard's queue, the mouse's
// buttons and position. A host translates its own events (SDL's, the
// browser's, a script's steps) into these calls; nothing here knows where
// they came from.
//
// The rules:
// - A held key repeats its make code, as the XT keyboard's typematic does;
//   a key is let go only if it was pressed here, so a release whose press
//   went elsewhere (another window had the keyboard) reaches nobody.
// - Relative mouse motion is counted in screen dots; fractions of a dot are
//   kept for the next motion, so slow movements add up.
// - When the host loses the keyboard, every key and button held is let go.
// - A button change is reported (set_button returns true): a real-time host
//   then holds back the events after it (Pacing::hold_events), because the
//   PC reads the buttons as they are when it looks, and a press and its
//   release taken in one go would be a click it never sees.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "host/events/mouse_button.h"

namespace pc {
class Machine;
}

namespace host {

class InputRules {
 public:
  void key_down(pc::Machine& machine, uint8_t make);
  void key_up(pc::Machine& machine, uint8_t make);
  // Scan codes (makes and breaks) queued in order: a key press, typed text.
  void type(pc::Machine& machine, std::span<const uint8_t> scan_codes);
  // Text typed on the PC's keyboard; the keys wait in the keyboard's queue
  // until the program reads them. Returns the characters that have no key.
  int paste(pc::Machine& machine, std::string_view text);

  // True when the button changed.
  bool set_button(pc::Machine& machine, MouseButton button, bool down);
  void move_to(pc::Machine& machine, int x, int y);
  // By (dx, dy) screen dots, clamped to the screen; what presses past an
  // edge is lost there.
  void move_by(pc::Machine& machine, double dx, double dy);

  // The host lost the keyboard: keys and buttons held are let go.
  void release_everything(pc::Machine& machine);

 private:
  static double within_screen(double fraction, int at, int last);
  std::set<uint8_t> held_;
  double dx_ = 0, dy_ = 0;
};

// What a host tells its user about characters a paste skipped.
std::string paste_skipped_note(int skipped);

}  // namespace host
