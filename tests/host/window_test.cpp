// The window's input handling, on SDL's display-less driver with events put
// into SDL's queue as the host would deliver them.
#ifdef VELLO_TEST_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window/window.h"
#include "pc/machine.h"
#include "tests/host/environment.h"

namespace host {
namespace {

void push_button(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}
void push_click(Uint8 button) {
  push_button(SDL_MOUSEBUTTONDOWN, button);
  push_button(SDL_MOUSEBUTTONUP, button);
}

// A press and its release that arrive together (a tap on a touchpad) reach
// the PC one wait apart, so that a program reading the buttons sees both.
TEST(window, AClickTakenInOneGoIsSeenPressedThenReleased) {
  testing::Environment env;
  env.set("SDL_VIDEODRIVER", "dummy");
  const auto window = open_window(WindowOptions{});
  pc::Machine machine(nullptr, window.get());
  push_click(SDL_BUTTON_LEFT);  // gives the pointer to the PC; not passed on
  machine.wait_for_event();
  ASSERT_FALSE(machine.mouse().state().left);

  std::vector<pc::MouseState> seen;
  push_click(SDL_BUTTON_LEFT);
  push_click(SDL_BUTTON_RIGHT);
  for (int i = 0; i < 4; ++i) {
    machine.wait_for_event();
    seen.push_back(machine.mouse().state());
  }
  EXPECT_EQ(seen, (std::vector<pc::MouseState>{
                      {0, 0, true, false}, {0, 0, false, false}, {0, 0, false, true},
                      {0, 0, false, false}}));
}

// The one window open (its number grows with every window a process opens).
SDL_Window* the_window() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

void push_close() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
}

// The first close asks (in the title, without stopping the window); the
// second switches off.
TEST(window, ClosingTwiceSwitchesOffWithoutHanging) {
  testing::Environment env;
  env.set("SDL_VIDEODRIVER", "dummy");
  const auto window = open_window(WindowOptions{});
  pc::Machine machine(nullptr, window.get());
  push_close();
  machine.wait_for_event();
  ASSERT_NE(the_window(), nullptr);
  EXPECT_NE(std::string(SDL_GetWindowTitle(the_window())).find("Switch the PC off?"),
            std::string::npos);
  push_close();
  EXPECT_THROW(machine.wait_for_event(), pc::PowerOff);
}

// A paste (the middle button while the pointer is free) types the text.
TEST(window, APasteTypesTheClipboardsText) {
  testing::Environment env;
  env.set("SDL_VIDEODRIVER", "dummy");
  const auto window = open_window(WindowOptions{});
  pc::Machine machine(nullptr, window.get());
  ASSERT_EQ(SDL_SetClipboardText("dir\n"), 0) << SDL_GetError();
  EXPECT_FALSE(machine.keyboard().has_pending());
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  machine.wait_for_event();
  std::vector<uint8_t> codes;
  for (int i = 0; i < 20 && machine.keyboard().has_pending(); ++i) {
    codes.push_back(machine.io().in8(pc::KEYBOARD_DATA_PORT));
    machine.keyboard().update(machine.pic());
  }
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x20, 0xA0, 0x17, 0x97, 0x13, 0x93, 0x1C, 0x9C}));
}

}  // namespace
}  // namespace host

#endif
