// SPDX-License-Identifier: MIT
// The window and the headless player follow the same input rules: one
// sequence of key and button changes, given to the window as SDL events and
// to the player as script lines, reaches the PC as the same scan codes and
// the same mouse states, wait by wait.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/script/player.h"
#include "host/window/window.h"
#include "pc/machine.h"
#include "tests/host/environment.h"

namespace host {
namespace {

struct Change {
  enum { Key, Button } kind;
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;  // for a key, and its script name
  const char* name = "";
  Uint8 button = 0;  // SDL_BUTTON_LEFT or _RIGHT, for a button
  bool down = true;
};

Change key(SDL_Scancode k, const char* name, bool down) { return {Change::Key, k, name, 0, down}; }
Change button(Uint8 b, bool down) { return {Change::Button, SDL_SCANCODE_UNKNOWN, "", b, down}; }

// A held key repeating, a release whose press went elsewhere, buttons that
// go down and up at once.
const std::vector<Change> SEQUENCE{
    key(SDL_SCANCODE_A, "a", true),         key(SDL_SCANCODE_LSHIFT, "Shift", true),
    key(SDL_SCANCODE_A, "a", true),         key(SDL_SCANCODE_A, "a", false),
    key(SDL_SCANCODE_LSHIFT, "Shift", false), key(SDL_SCANCODE_Z, "z", false),
    button(SDL_BUTTON_LEFT, true),          button(SDL_BUTTON_LEFT, false),
    button(SDL_BUTTON_RIGHT, true),         button(SDL_BUTTON_LEFT, true),
    button(SDL_BUTTON_RIGHT, false),        button(SDL_BUTTON_LEFT, false),
};

// What the PC was given: the scan codes in order, and the mouse's state
// each time it changed.
struct PcInput {
  std::vector<uint8_t> codes;
  std::vector<pc::MouseState> mice;
};

void take_codes(pc::Machine& machine, PcInput& in) {
  for (;;) {
    machine.keyboard().update(machine.pic());
    if (!machine.keyboard().has_pending()) return;
    in.codes.push_back(machine.io().in8(pc::KEYBOARD_DATA_PORT));
  }
}

// Waits as a program reading its input would, `waits` times.
void watch(pc::Machine& machine, int waits, PcInput& in) {
  in.mice.push_back(machine.mouse().state());
  for (int i = 0; i < waits; ++i) {
    machine.wait_for_event();
    take_codes(machine, in);
    const pc::MouseState now = machine.mouse().state();
    if (in.mice.empty() || !(in.mice.back() == now)) in.mice.push_back(now);
  }
}

SDL_Event sdl_event(const Change& c, Uint32 window) {
  SDL_Event e{};
  if (c.kind == Change::Key) {
    e.type = c.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.state = c.down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = c.key;
  } else {
    e.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = c.button;
    e.button.state = c.down ? SDL_PRESSED : SDL_RELEASED;
  }
  return e;
}

std::string script_line(const Change& c) {
  if (c.kind == Change::Key) return std::string(c.down ? "hold " : "release ") + c.name;
  return std::string(c.down ? "down " : "up ") + (c.button == SDL_BUTTON_LEFT ? "left" : "right");
}

// The player gives one change at each wait.
const int WAITS = int(SEQUENCE.size()) + 1;

PcInput through_the_window() {
  testing::Environment env;
  if (!SDL_getenv("SDL_VIDEODRIVER")) env.set("SDL_VIDEODRIVER", "dummy");
  std::unique_ptr<pc::HostInterface> window = open_window({});
  pc::Machine machine(nullptr, window.get());
  Uint32 id = 0;
  for (Uint32 i = 1; i < 1000 && !id; ++i)
    if (SDL_GetWindowFromID(i)) id = i;
  // The first click gives the pointer to the PC and is not passed on.
  for (bool down : {true, false}) {
    SDL_Event e = sdl_event(button(SDL_BUTTON_LEFT, down), id);
    SDL_PushEvent(&e);
  }
  machine.wait_for_event();
  for (const Change& c : SEQUENCE) {
    SDL_Event e = sdl_event(c, id);
    SDL_PushEvent(&e);
  }
  PcInput in;
  watch(machine, WAITS, in);
  return in;
}

PcInput through_the_player() {
  std::string script;
  for (const Change& c : SEQUENCE) script += script_line(c) + "\n";
  script += "wait 100\n";  // the player does not switch off while watched
  ScriptPlayer player(parse_script(script));
  pc::Machine machine(nullptr, &player);
  PcInput in;
  watch(machine, WAITS, in);
  return in;
}

TEST(SameInput, TheWindowAndThePlayerGiveThePcTheSameInput) {
  const PcInput window = through_the_window();
  const PcInput player = through_the_player();
  EXPECT_EQ(window.codes, player.codes);
  EXPECT_EQ(window.mice, player.mice);
  // And what that is.
  EXPECT_EQ(player.codes, (std::vector<uint8_t>{0x1E, 0x2A, 0x1E, 0x9E, 0xAA}));
  EXPECT_EQ(player.mice.size(), 7u);  // none pressed, then the six button changes
}

}  // namespace
}  // namespace host
