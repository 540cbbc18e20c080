// SPDX-License-Identifier: MIT
// The window's handling of the host's input and its picture, with events put
// into SDL's queue as the host would deliver them. The video driver comes
// from SDL_VIDEODRIVER (dummy when unset): CTest runs these on the dummy
// driver and again on X11 against a virtual X server.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "host/launcher/printout_notice.h"
#include "host/window/picture/notice_strip.h"
#include "host/window/picture/window_fit.h"
#include "host/window/window.h"
#include "pc/devices/cga.h"
#include "pc/machine.h"
#include "tests/host/environment.h"

namespace host {

void PrintTo(Presentation way, std::ostream* out) {
  *out << (way == Presentation::Surface ? "surface" : "texture");
}

namespace {

// The window and a bare PC drawing in it.
class WindowTest : public ::testing::Test {
 protected:
  void open(WindowOptions options = {}) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) env_.set("SDL_VIDEODRIVER", "dummy");
    window_ = open_window(options);
    machine_ = std::make_unique<pc::Machine>(nullptr, window_.get());
  }
  void TearDown() override {
    machine_.reset();
    window_.reset();
  }

  pc::Machine& machine() { return *machine_; }
  static SDL_Point window_size() {
    SDL_Point size{};
    SDL_GetWindowSize(the_window(), &size.x, &size.y);
    return size;
  }
  static bool on_x11() { return std::string(SDL_GetCurrentVideoDriver()) == "x11"; }

  // The one window open (its number grows with every window a process opens).
  static SDL_Window* the_window() {
    for (Uint32 id = 1; id < 1000; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
  static std::string title() { return SDL_GetWindowTitle(the_window()); }

  static void push_button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(the_window());
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void push_click(Uint8 button) {
    push_button(SDL_MOUSEBUTTONDOWN, button);
    push_button(SDL_MOUSEBUTTONUP, button);
  }
  static void push_key(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(the_window());
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = key;
      e.key.keysym.mod = mod;
      SDL_PushEvent(&e);
    }
  }
  static void push_close() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(the_window());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
  }

 private:
  testing::Environment env_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<pc::Machine> machine_;

 protected:
  Window& window() { return *window_; }
};

// A press and its release that arrive together (a tap on a touchpad) reach
// the PC one wait apart, so that a program reading the buttons sees both.
TEST_F(WindowTest, AClickTakenInOneGoIsSeenPressedThenReleased) {
  open();
  push_click(SDL_BUTTON_LEFT);  // gives the pointer to the PC; not passed on
  machine().wait_for_event();
  ASSERT_FALSE(machine().mouse().state().left);

  std::vector<pc::MouseState> seen;
  push_click(SDL_BUTTON_LEFT);
  push_click(SDL_BUTTON_RIGHT);
  for (int i = 0; i < 4; ++i) {
    machine().wait_for_event();
    seen.push_back(machine().mouse().state());
  }
  EXPECT_EQ(seen, (std::vector<pc::MouseState>{
                      {0, 0, true, false}, {0, 0, false, false}, {0, 0, false, true},
                      {0, 0, false, false}}));
}

// Capturing the pointer grabs the keyboard too, so that Alt and Ctrl
// combinations reach the PC; F12 lets go of both, and is not typed.
TEST_F(WindowTest, CapturingGrabsTheKeyboardAndF12ReleasesBoth) {
  open();
  // SDL holds the grab asked for while the window has the keyboard focus,
  // which a window on the dummy driver need not have.
  const auto grab_asked = [] {
    return (SDL_GetWindowFlags(the_window()) & SDL_WINDOW_KEYBOARD_GRABBED) != 0;
  };
  ASSERT_FALSE(grab_asked());
  push_click(SDL_BUTTON_LEFT);
  machine().wait_for_event();
  EXPECT_TRUE(grab_asked());
  if (on_x11()) {
    EXPECT_TRUE(SDL_GetWindowKeyboardGrab(the_window()));
  }
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  EXPECT_NE(title().find("F12 releases"), std::string::npos) << title();

  push_key(SDL_SCANCODE_F12);
  machine().wait_for_event();
  EXPECT_FALSE(grab_asked());
  EXPECT_FALSE(SDL_GetWindowKeyboardGrab(the_window()));
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  EXPECT_NE(title().find("click to use the mouse"), std::string::npos) << title();
  EXPECT_FALSE(machine().keyboard().has_pending());
}

TEST_F(WindowTest, F11TogglesFullScreenAndIsNotTyped) {
  open();
  const auto full = [] {
    return (SDL_GetWindowFlags(the_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  ASSERT_FALSE(full());
  push_key(SDL_SCANCODE_F11);
  machine().wait_for_event();
  EXPECT_TRUE(full());
  push_key(SDL_SCANCODE_F11);
  machine().wait_for_event();
  EXPECT_FALSE(full());
  EXPECT_FALSE(machine().keyboard().has_pending());
}

// The working folder for one test, put back afterwards.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// Width and height from a PNG file's header (signature, then IHDR).
std::array<uint32_t, 2> png_size(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (!in || head[1] != 'P' || head[12] != 'I' || head[15] != 'R') return {0, 0};
  const auto big_endian = [&](size_t at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           uint32_t(head[at + 3]);
  };
  return {big_endian(16), big_endian(20)};
}

// Shift+F12 writes the screen as a 4:3 PNG in the working folder, whatever
// the window's size, and says where.
TEST_F(WindowTest, ShiftF12WritesA4To3ScreenshotAndSaysWhere) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("vello-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  InFolder in(folder);
  open(WindowOptions{2});
  ::testing::internal::CaptureStderr();
  push_key(SDL_SCANCODE_F12, KMOD_LSHIFT);
  machine().wait_for_event();
  const std::string said = ::testing::internal::GetCapturedStderr();

  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u) << said;
  EXPECT_EQ(shots[0].filename().string().rfind("vellomatic-", 0), 0u) << shots[0];
  EXPECT_EQ(shots[0].extension(), ".png");
  EXPECT_EQ(png_size(shots[0]), (std::array<uint32_t, 2>{1280, 960}));
  EXPECT_NE(said.find(shots[0].filename().string()), std::string::npos) << said;
  // Said in the window too, where a desktop launch shows it.
  EXPECT_NE(title().find("screenshot written to " + shots[0].string()), std::string::npos) << title();
  EXPECT_FALSE(machine().keyboard().has_pending());
  std::filesystem::remove_all(folder);
}

// The first close asks (in the title, without stopping the window); the
// second switches off.
TEST_F(WindowTest, ClosingTwiceSwitchesOffWithoutHanging) {
  open();
  push_close();
  machine().wait_for_event();
  ASSERT_NE(the_window(), nullptr);
  EXPECT_EQ(title(), "Switch off? Y/N");
  push_close();
  EXPECT_THROW(machine().wait_for_event(), pc::PowerOff);
}

// A paste (the middle button while the pointer is free) types the text.
TEST_F(WindowTest, APasteTypesTheClipboardsText) {
  open();
  ASSERT_EQ(SDL_SetClipboardText("dir\n"), 0) << SDL_GetError();
  EXPECT_FALSE(machine().keyboard().has_pending());
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  machine().wait_for_event();
  std::vector<uint8_t> codes;
  for (int i = 0; i < 20 && machine().keyboard().has_pending(); ++i) {
    codes.push_back(machine().io().in8(pc::KEYBOARD_DATA_PORT));
    machine().keyboard().update(machine().pic());
  }
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x20, 0xA0, 0x17, 0x97, 0x13, 0x93, 0x1C, 0x9C}));
}

// What the launcher hands the window to say (a printout written, a printer
// file that cannot be written) shows in the title bar.
TEST_F(WindowTest, ANoticeShowsInTheTitle) {
  open();
  EXPECT_NE(title().find("closing asks first"), std::string::npos) << title();
  window().notice("sheet 2 of out.pdf written");
  machine().wait_for_event();
  EXPECT_EQ(title(), "Vellomatic - sheet 2 of out.pdf written");
}

// A sheet the printer file wrote is said in the title, as the launcher
// connects them (the sink tells of it while the PC waits, or on a flush).
TEST_F(WindowTest, ASheetWrittenByThePrinterIsSaidInTheTitle) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("vello-sheet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  open();
  auto printer = open_printer_file(folder / "out.pdf", printer::DEFAULT_MODEL, nullptr);
  printer->on_sheet_written([&](const SheetWritten& w) { window().notice(sheet_written_notice(w)); });
  for (uint8_t byte : {uint8_t('A'), uint8_t(0x0C)}) ASSERT_TRUE(printer->take(byte));
  printer->flush();
  machine().wait_for_event();
  EXPECT_EQ(title(), "Vellomatic - sheet 1 of out.pdf written");
  printer->close();
  std::filesystem::remove_all(folder);
}

// Without --scale the window is 4:3 and nine tenths of the usable height
// of the display it opens on; Alt+F11 and Alt+F12 step it down and up by
// 160 x 120, and Ctrl+F11 changes the filter; none of them is typed.
TEST_F(WindowTest, TheDefaultSizeAndTheSizeAndFilterKeys) {
  open();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(the_window()), &usable), 0);
  const WindowFit fit = fit_window(0, usable.w, usable.h);
  SDL_Point size = window_size();
  EXPECT_EQ(size.x, fit.width);
  EXPECT_EQ(size.y, fit.height);
  EXPECT_EQ(size.x * 3, size.y * 4);
  EXPECT_GE(size.y, usable.h * 8 / 10);

  const WindowFit down = step_window(size.x, size.y, -1, usable.w, usable.h);
  push_key(SDL_SCANCODE_F11, KMOD_LALT);
  machine().wait_for_event();
  size = window_size();
  EXPECT_EQ(size.x, down.width);
  EXPECT_EQ(size.y, down.height);
  EXPECT_EQ(size.y % 120, 0);
  EXPECT_NE(title().find("window " + std::to_string(down.width) + " x "), std::string::npos) << title();

  WindowFit then = down;
  for (int direction : {-1, -1, +1}) {
    then = step_window(then.width, then.height, direction, usable.w, usable.h);
    push_key(direction < 0 ? SDL_SCANCODE_F11 : SDL_SCANCODE_F12, KMOD_RALT);
  }
  machine().wait_for_event();
  machine().wait_for_event();
  EXPECT_EQ(window_size().x, then.width);
  EXPECT_EQ(window_size().y, then.height);

  push_key(SDL_SCANCODE_F11, KMOD_LCTRL);
  machine().wait_for_event();
  EXPECT_EQ(title(), "Vellomatic - filter: nearest");
  EXPECT_FALSE(machine().keyboard().has_pending());
}

// The process's voluntary context switches so far: one a wake-up.
long wake_ups() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

// The wait for the PC's next tick sleeps through, whatever the driver: on
// the dummy driver SDL itself would look for events every millisecond.
TEST_F(WindowTest, AnIdleWaitSleepsThrough) {
  open();
  for (int i = 0; i < 3; ++i) machine().wait_for_event();  // the first frames
  const long before = wake_ups();
  if (before < 0) GTEST_SKIP() << "no /proc/self/status";
  const auto start = std::chrono::steady_clock::now();
  window().idle(machine(), machine().clock().now_us() + 200'000);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(190));
  EXPECT_LT(wake_ups() - before, 20) << "over " << std::chrono::duration<double>(waited).count() << " s";
}

// The picture reaches the window's pixels, and a later change replaces the
// rows it touched, both ways of presenting. Read back from the window's
// surface, which holds what the display shows for the surface way, and for
// the texture way where SDL's renderer draws in software (the dummy driver).
class PresentationTest : public WindowTest,
                         public ::testing::WithParamInterface<Presentation> {
 protected:
  static constexpr uint32_t LIT = 0xF0F0F0, DARK = 0x000000;
  // Dot row 100 (even rows from 0, 80 bytes a row).
  static constexpr size_t ROW_100 = 50 * 80;

  // Opens the window in 640 x 200 graphics; false when its pixels cannot
  // be read back.
  bool open_graphics() {
    open(WindowOptions{1, Monitor::White, Filter::Sharp, GetParam()});
    machine().io().out8(pc::CGA_MODE_PORT, 0x1A);  // 640 x 200 graphics, shown
    return !(GetParam() == Presentation::Texture && on_x11());
  }
  std::span<uint8_t> video() {
    return machine().memory().span(uint32_t(pc::CGA_SEGMENT) << 4, pc::CGA_SIZE);
  }
  static uint32_t pixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(the_window());
    uint32_t value = 0;
    SDL_LockSurface(s);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    Uint8 r = 0, g = 0, b = 0;
    std::memcpy(&value, row + size_t(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(value, s->format, &r, &g, &b);
    SDL_UnlockSurface(s);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  }
};

constexpr const char* NOT_READABLE = "an accelerated renderer's pixels are not in the window's surface";

TEST_P(PresentationTest, ChangedDotsReachTheWindowsPixels) {
  if (!open_graphics()) GTEST_SKIP() << NOT_READABLE;
  auto video = this->video();
  // Dot row 100 shows in pixel rows 240 and 241 and a blended part of 242.
  video[ROW_100] = 0xFF;  // dots 0..7: pixels 0..7
  for (int i = 0; i < 2; ++i) machine().wait_for_event();
  EXPECT_EQ(pixel(0, 240), LIT);
  EXPECT_EQ(pixel(7, 241), LIT);
  EXPECT_EQ(pixel(8, 240), DARK);
  EXPECT_EQ(pixel(0, 239), DARK);

  video[ROW_100] = 0x00;
  video[ROW_100 + 1] = 0xFF;  // dots 8..15 instead
  for (int i = 0; i < 4; ++i) machine().wait_for_event();
  EXPECT_EQ(pixel(0, 240), DARK);
  EXPECT_EQ(pixel(8, 240), LIT);
  EXPECT_EQ(pixel(15, 241), LIT);
}

// A window made wider than 4:3 shows the picture as large as its height
// allows, centred, with black bars; the new, larger surface gets every row.
TEST_P(PresentationTest, AResizedWindowShowsThePictureCentredWithBars) {
  if (!open_graphics()) GTEST_SKIP() << NOT_READABLE;
  video()[ROW_100] = 0xFF;
  for (int i = 0; i < 2; ++i) machine().wait_for_event();
  SDL_SetWindowSize(the_window(), 1600, 960);  // the picture: 1280 x 960 at x 160
  for (int i = 0; i < 4; ++i) machine().wait_for_event();
  SDL_Surface* s = SDL_GetWindowSurface(the_window());
  if (s->w != 1600) GTEST_SKIP() << "the display kept the window at " << s->w << " pixels";
  EXPECT_EQ(pixel(160, 480), LIT);   // dot (0, 100): pixels 160..161, rows 480..484
  EXPECT_EQ(pixel(175, 483), LIT);   // dot (7, 100)
  EXPECT_EQ(pixel(176, 480), DARK);  // dot (8, 100)
  EXPECT_EQ(pixel(159, 480), DARK);  // the bar
  EXPECT_EQ(pixel(1599, 480), DARK);
  EXPECT_EQ(pixel(160, 479), DARK);
}

// In full screen, where no title bar shows, a notice (here the one that
// says how to leave) is drawn on a band over the foot of the picture, and
// goes with the full screen.
TEST_P(PresentationTest, InFullScreenANoticeIsDrawnOverTheFootOfThePicture) {
  if (!open_graphics()) GTEST_SKIP() << NOT_READABLE;
  push_key(SDL_SCANCODE_F11);
  for (int i = 0; i < 4; ++i) machine().wait_for_event();
  SDL_Surface* s = SDL_GetWindowSurface(the_window());
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(the_window()), &mode);
  if (s->w != mode.w || s->h != mode.h) GTEST_SKIP() << "the display did not make the window full screen";
  EXPECT_NE(title().find("F11 leaves it"), std::string::npos) << title();
  const auto lit_in_rows = [&](int first, int end) {
    for (int y = first; y < end; ++y)
      for (int x = 0; x < s->w; ++x)
        if (pixel(x, y) == LIT) return true;
    return false;
  };
  const int w = s->w, h = s->h;
  const int band = 14 * notice_dot_size(w, h);
  EXPECT_TRUE(lit_in_rows(h - band, h));
  EXPECT_FALSE(lit_in_rows(0, h - band)) << "the screen is blank above it";
  push_key(SDL_SCANCODE_F11);
  for (int i = 0; i < 4; ++i) machine().wait_for_event();
  s = SDL_GetWindowSurface(the_window());
  EXPECT_FALSE(lit_in_rows(0, s->h)) << "windowed, the notice is in the title only";
}

INSTANTIATE_TEST_SUITE_P(window, PresentationTest,
                         ::testing::Values(Presentation::Surface, Presentation::Texture),
                         [](const auto& info) {
                           return info.param == Presentation::Surface ? "surface" : "texture";
                         });

}  // namespace
}  // namespace host
