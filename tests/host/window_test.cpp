// The window's input handling, on SDL's display-less driver with events put
// into SDL's queue as the host would deliver them.
#ifdef VELLO_TEST_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace host

#endif
