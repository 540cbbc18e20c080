// SPDX-License-Identifier: MIT
// The SDL2 window host. The picture is scaled from the screen's dots to the
// window's pixels on the host (PictureScaler: only the rows that changed),
// and just those rows go to the display (Presenter: through a texture or
// the window's surface).
//
// Time is real. The PC polls the host at every safe point (cheap: at most
// 60 times a second it pumps events and presents a frame if video memory
// changed); when the PC waits, idle() sleeps until an event arrives or the
// next timer tick is due (EventWait). When and how often is Pacing's to
// say; what an event does to the PC is InputRules'.
//
// What the window did (a screenshot, a paste with skipped characters, a
// printout, a change of size or filter, files dropped on it and brought
// into the PC) is said for a few seconds in the title bar, and in full
// screen, where no title bar shows, on a strip over the foot of the
// picture.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/events/hid_keys.h"
#include "host/events/input_rules.h"
#include "host/events/pacing.h"
#include "host/launcher/window_keys.h"
#include "host/screen/screen_dots.h"
#include "host/screen/video_watch.h"
#include "host/screen/png_file.h"
#include "host/window/drop_report.h"
#include "host/window/event_wait.h"
#include "host/window/notice.h"
#include "host/window/picture/monitor.h"
#include "host/window/picture/notice_strip.h"
#include "host/window/picture/picture_scaler.h"
#include "host/window/picture/window_fit.h"
#include "host/window/presenter.h"
#include "host/window/window.h"
#include "pc/cpu.h"
#include "pc/machine.h"

namespace host {
namespace {

using Clock = Pacing::Clock;
constexpr const char* TITLE = "Vellomatic";
constexpr int SCREENSHOT_WIDTH = 1280;  // 4:3, every dot 2 x 4.8 pixels
constexpr int SCREENSHOT_HEIGHT = 960;

// The usable area of the display the window is on (the first one before
// there is a window); none when SDL cannot tell.
std::optional<SDL_Rect> usable_area(SDL_Window* window) {
  const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return std::nullopt;
  return usable;
}

// The window's size for the scale asked for (none: as suits the display),
// reduced to what the first display's usable area holds (said on standard
// error), and where it goes: centred, with room above for the title bar.
struct Placement {
  WindowFit fit;
  int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
};
Placement place_window(int scale) {
  const std::optional<SDL_Rect> area = usable_area(nullptr);
  if (!area) return Placement{fit_window(scale == 0 ? 1 : scale, 1 << 20, 1 << 20)};
  const SDL_Rect usable = *area;
  Placement p{fit_window(scale, usable.w, usable.h)};
  if (!p.fit.note.empty()) std::cerr << "vellomatic: " << p.fit.note << "\n";
  p.x = usable.x + (usable.w - p.fit.width) / 2;
  p.y = usable.y + std::max(0, usable.h - p.fit.height + FRAME_ROOM) / 2;
  return p;
}

// A file name in the current folder that says when: vellomatic-YYYYMMDD-HHMMSS.png,
// with -2, -3, ... when one of that second exists.
std::filesystem::path screenshot_name() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path name = std::string("vellomatic-") + stamp + ".png";
  for (int n = 2; std::filesystem::exists(name); ++n)
    name = std::string("vellomatic-") + stamp + "-" + std::to_string(n) + ".png";
  return std::filesystem::absolute(name);
}

// A frame at most as often as the display shows one, and no more often
// than every FRAME_INTERVAL (the CGA's own 60 a second).
Clock::duration frame_interval(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return Pacing::FRAME_INTERVAL;
  return std::max<Clock::duration>(Pacing::FRAME_INTERVAL,
                                   std::chrono::microseconds(1'000'000 / mode.refresh_rate));
}

constexpr uint32_t DARK = MONITOR_DARK;

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

template <class T>
SdlPtr<T> check(T* made, const char* what) {
  if (!made) throw WindowError(std::string(what) + ": " + SDL_GetError());
  return SdlPtr<T>(made);
}

// SDL's video subsystem for the life of the window.
class SdlVideo {
 public:
  SdlVideo() {
    refuse_without_display();
    // Closing the window asks first; signals end the run at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(SDL_GetError());
    // Without a display SDL falls back to drawing nowhere; that is only
    // wanted when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw WindowError("no display found");
    }
  }
  ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  // On X11 and Wayland systems a display is named in the environment. Without
  // one SDL would try its drivers in turn, and some of their libraries print
  // complaints of their own before failing; the launcher's one line says it
  // better. A driver named in SDL_VIDEODRIVER is always tried.
  static void refuse_without_display() {
#if defined(__unix__)
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
      throw WindowError("neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
  }
  static bool set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
  }
};

class SdlWindow;
// The window's own keys (host/launcher/window_keys.h lists them for --help
// and the manual page): a key of the host's that the XT does not have, with
// the modifiers held.
struct HostKey {
  SDL_Scancode key;
  Uint16 modifiers;  // KMOD_SHIFT, KMOD_ALT, KMOD_CTRL or KMOD_NONE
  void (SdlWindow::*action)(pc::Machine&);
};

class SdlWindow : public Window {
 public:
  explicit SdlWindow(const WindowOptions& options)
      : filter_(options.filter),
        lit_(monitor_colour(options.monitor)),
        placement_(place_window(options.scale)),
        window_(check(SDL_CreateWindow(TITLE, placement_.x, placement_.y,
                                       placement_.fit.width, placement_.fit.height,
                                       SDL_WINDOW_RESIZABLE),
                      "cannot open a window")),
        presenter_(make_presenter(window_.get(), options.presentation)),
        pacing_(frame_interval(window_.get())),
        wait_(SDL_GetCurrentVideoDriver()) {
    // The PC takes key codes, not text: no input method, no text events.
    SDL_StopTextInput();
    update_title();
    fit_picture();
  }

  ~SdlWindow() override { SDL_SetRelativeMouseMode(SDL_FALSE); }

  void poll(pc::Machine& machine) override {
    const auto now = Clock::now();
    if (!pacing_.poll_due(now)) return;
    if (pacing_.events_open(now)) {
      SDL_PumpEvents();
      take_events(machine);
    }
    present(machine);
  }

  void idle(pc::Machine& machine, uint64_t deadline_us) override {
    present(machine);
    const uint64_t now_us = machine.clock().now_us();
    const int timeout_ms =
        pacing_.wait_ms(Clock::now(), deadline_us > now_us ? deadline_us - now_us : 0);
    SDL_Event event;
    // The wait has read what the display sent; the rest is in SDL's queue.
    if (wait_.wait(event, timeout_ms) && !take(event, machine)) take_events(machine);
    pacing_.looked(Clock::now());
    present(machine);
  }

  void notice(const std::string& text) override {
    notice_.show(text, Clock::now());
    update_title();
    if (full_screen()) redraw_ = true;
  }

  void on_drop(DropHandler handler) override { drop_handler_ = std::move(handler); }

  // The host keys, in the order of WINDOW_KEYS.
  static const HostKey HOST_KEYS[];

 private:
  // A frame when Pacing says one is due; a notice whose time is up goes
  // from the title and from the picture.
  void present(pc::Machine& machine) {
    if (notice_.expire(Clock::now())) {
      update_title();
      redraw_ = redraw_ || strip_shown_;
    }
    if (!pacing_.frame_due(Clock::now(), redraw_, [&] { return watch_.changed(machine); })) return;
    // Straight into the window's pixels where it can; after a change of
    // size or an uncovering every row again, since they may be gone.
    const Presenter::Target target = presenter_->target(place_);
    scaler_->draw_into(target.pixels, target.pitch);
    if (redraw_) scaler_->forget();
    RowSpan rows = scaler_->update(render_screen(machine, RenderOptions{true}));
    rows = with_strip(rows);
    if (rows.empty() && !redraw_) return;  // the same picture: nothing to send
    presenter_->show(*scaler_, place_, rows, redraw_);
    redraw_ = false;
  }

  // In full screen the notice goes over the foot of the picture, drawn
  // again after every update, since the rows under it may have changed.
  RowSpan with_strip(RowSpan rows) {
    strip_shown_ = full_screen() && !notice_.text().empty();
    if (!strip_shown_) return rows;
    const RowSpan strip = draw_notice_strip(scaler_->pixels(), scaler_->pitch(), scaler_->width(),
                                            scaler_->height(), notice_.text(), lit_, DARK);
    if (rows.empty()) return strip;
    return RowSpan{std::min(rows.first, strip.first), std::max(rows.end, strip.end)};
  }

  bool full_screen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  // A scaler as large as the picture is in the window now.
  void fit_picture() {
    const SDL_Point size = presenter_->output_size();
    place_ = picture_rect(filter_, std::max(size.x, 1), std::max(size.y, 1));
    redraw_ = true;
    if (scaler_ && scaler_->width() == place_.w && scaler_->height() == place_.h &&
        scaler_->filter() == filter_)
      return;
    scaler_ = std::make_unique<PictureScaler>(filter_, place_.w, place_.h, lit_, DARK);
  }

  // Takes the events that wait, in turn, until one changes the mouse
  // buttons: the events after it are held back (see InputRules). Only SDL's
  // queue is read: asking the display for more at every event
  // (as SDL_PollEvent does) costs a system call or more each time.
  void take_events(pc::Machine& machine) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      if (take(event, machine)) return;
  }
  // One event; true when it changed the buttons and so holds back the rest.
  bool take(const SDL_Event& event, pc::Machine& machine) {
    if (!handle(event, machine)) return false;
    pacing_.hold_events(Clock::now());
    return true;
  }

  // True when the event changed the PC's mouse buttons.
  bool handle(const SDL_Event& e, pc::Machine& machine) {
    switch (e.type) {
      case SDL_QUIT: throw pc::PowerOff();
      case SDL_WINDOWEVENT: window_event(e.window, machine); return false;
      case SDL_KEYDOWN:
      case SDL_KEYUP: key(e.key, machine); return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: return button(e.button, machine);
      case SDL_MOUSEMOTION: motion(e.motion, machine); return false;
      case SDL_DROPBEGIN: drops_.clear(); return false;
      case SDL_DROPFILE: dropped(e.drop); return false;
      case SDL_DROPCOMPLETE: drop_complete(); return false;
      case SDL_DROPTEXT: SDL_free(e.drop.file); return false;  // text is typed by a paste, not dropped
      default: return false;
    }
  }

  void window_event(const SDL_WindowEvent& w, pc::Machine& machine) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        close_asked();
        return;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        release_everything(machine);
        return;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        fit_picture();
        return;
      case SDL_WINDOWEVENT_EXPOSED:
        redraw_ = true;
        return;
      default: return;
    }
  }

  // The first close asks in the title bar, without stopping the window:
  // the PC runs on and the picture stays drawn. A second close, Y or Enter
  // switches off; N or Esc keeps running.
  void close_asked() {
    if (asking_) throw pc::PowerOff();
    asking_ = true;
    set_capture(false);
    if (full_screen()) set_full_screen(false);
    update_title();
  }

  void answer(SDL_Scancode key) {
    switch (key) {
      case SDL_SCANCODE_Y:
      case SDL_SCANCODE_RETURN: throw pc::PowerOff();
      case SDL_SCANCODE_N:
      case SDL_SCANCODE_ESCAPE:
        asking_ = false;
        update_title();
        return;
      default: return;
    }
  }

  void key(const SDL_KeyboardEvent& k, pc::Machine& machine) {
    if (k.keysym.scancode == SDL_SCANCODE_F11 || k.keysym.scancode == SDL_SCANCODE_F12) {
      if (k.type == SDL_KEYDOWN && !k.repeat) host_key(k.keysym, machine);
      return;
    }
    if (asking_ && k.type == SDL_KEYDOWN) {
      answer(k.keysym.scancode);
      return;
    }
    // SDL's scan codes are HID usages.
    const auto make = xt_make_code(uint16_t(k.keysym.scancode));
    if (!make) return;
    if (k.type == SDL_KEYDOWN) {
      input_.key_down(machine, *make);
    } else {
      input_.key_up(machine, *make);
    }
  }

  void host_key(const SDL_Keysym& key, pc::Machine& machine);

  // Said for a few seconds in the window, and on standard error for a
  // terminal that started it.
  void say(const std::string& text) {
    std::cerr << "vellomatic: " << text << "\n";
    notice(text);
  }

  // The host clipboard's text typed on the PC's keyboard.
  void paste(pc::Machine& machine) {
    char* text = SDL_GetClipboardText();
    const int skipped = input_.paste(machine, text ? text : "");
    SDL_free(text);
    if (skipped > 0) say(paste_skipped_note(skipped));
  }

  void toggle_full_screen(pc::Machine&) {
    set_full_screen(!full_screen());
    if (full_screen()) notice("full screen: F11 leaves it, F12 releases the mouse");
  }
  void set_full_screen(bool on) {
    SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fit_picture();
  }

  void release(pc::Machine&) { set_capture(false); }

  // One size step smaller or larger, within the display's usable area.
  void smaller(pc::Machine&) { step_size(-1); }
  void larger(pc::Machine&) { step_size(+1); }
  void step_size(int direction) {
    if (full_screen()) {
      notice("full screen: F11 leaves it before the window's size can change");
      return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const std::optional<SDL_Rect> area = usable_area(window_.get());
    const WindowFit to = step_window(w, h, direction, area ? area->w : 1 << 20,
                                     area ? area->h : 1 << 20);
    if (to.width != w || to.height != h) SDL_SetWindowSize(window_.get(), to.width, to.height);
    notice("window " + std::to_string(to.width) + " x " + std::to_string(to.height) +
           (to.width == w && to.height == h ? (direction < 0 ? " (the smallest)" : " (the largest that fits)")
                                            : ""));
    fit_picture();
  }

  // Sharp, nearest, smooth in turn.
  void next_filter(pc::Machine&) {
    static constexpr Filter ORDER[] = {Filter::Sharp, Filter::Nearest, Filter::Smooth};
    static constexpr const char* NAMES[] = {"sharp", "nearest", "smooth"};
    size_t at = 0;
    while (ORDER[at] != filter_) ++at;
    at = (at + 1) % std::size(ORDER);
    filter_ = ORDER[at];
    fit_picture();
    notice(std::string("filter: ") + NAMES[at]);
  }

  // The screen as a 4:3 PNG in the current folder; where it went (or why
  // not) in the window and on standard error.
  void screenshot(pc::Machine& machine) {
    PictureScaler shot(Filter::Sharp, SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT, lit_, DARK);
    shot.update(render_screen(machine, RenderOptions{true}));
    const std::filesystem::path file = screenshot_name();
    try {
      write_picture_png(file, shot.pixels(), shot.width(), shot.height());
      say("screenshot written to " + file.string());
    } catch (const PngError& e) {
      say(std::string("no screenshot: ") + e.what());
    }
  }

  // A file dropped on the window goes into the PC at once, between two of
  // its steps: the PC is never halfway through a DOS call of its own here,
  // and a file it has open or is making keeps its name. Each is said as
  // it arrives; a drop of several is summed up once its last is in.
  void dropped(const SDL_DropEvent& d) {
    if (!d.file) return;
    const std::filesystem::path file(d.file);
    SDL_free(d.file);
    transfer::Dropped result;
    if (drop_handler_) {
      result = drop_handler_(file);
    } else {
      result.note = file.filename().string() + " did not arrive: this window takes no files";
    }
    drops_.add(result);
    say(result.note);
  }
  void drop_complete() {
    if (drops_.count() > 1) notice(drops_.summary());
    drops_.clear();
  }

  bool button(const SDL_MouseButtonEvent& b, pc::Machine& machine) {
    if (!captured_) {
      if (b.type != SDL_MOUSEBUTTONDOWN || asking_) return false;
      if (b.button == SDL_BUTTON_MIDDLE) {
        paste(machine);
      } else {
        set_capture(true);
      }
      return false;
    }
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (b.button == SDL_BUTTON_LEFT) return input_.set_button(machine, MouseButton::Left, down);
    if (b.button == SDL_BUTTON_RIGHT) return input_.set_button(machine, MouseButton::Right, down);
    return false;
  }

  // The host pointer moves the PC's mouse by as many dots as it moved over
  // the picture.
  void motion(const SDL_MouseMotionEvent& m, pc::Machine& machine) {
    if (!captured_) return;
    input_.move_by(machine, m.xrel * double(ScreenDots::WIDTH) / place_.w,
                   m.yrel * double(ScreenDots::HEIGHT) / place_.h);
  }

  // Keys and buttons held when the window loses the keyboard would stay
  // down in the PC: let them go.
  void release_everything(pc::Machine& machine) {
    input_.release_everything(machine);
    set_capture(false);
  }

  void set_capture(bool on) {
    if (captured_ == on) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    // The keyboard too, so that Alt and Ctrl combinations reach the PC and
    // not the window manager.
    SDL_SetWindowKeyboardGrab(window_.get(), on ? SDL_TRUE : SDL_FALSE);
    update_title();
  }

  // The close question (short enough for the smallest window's title bar),
  // else a notice being shown, else what always works.
  void update_title() {
    std::string title;
    if (asking_) {
      title = "Switch off? Y/N";
    } else if (!notice_.text().empty()) {
      title = std::string(TITLE) + " - " + notice_.text();
    } else {
      title = std::string(TITLE) + (captured_ ? " - F12 releases the mouse" : " - click to use the mouse") +
              " - closing asks first";
    }
    SDL_SetWindowTitle(window_.get(), title.c_str());
  }

  SdlVideo video_;
  Filter filter_;
  uint32_t lit_;
  Placement placement_;
  SdlPtr<SDL_Window> window_;
  std::unique_ptr<Presenter> presenter_;
  Pacing pacing_;
  EventWait wait_;
  InputRules input_;
  Notice notice_;
  DropHandler drop_handler_;
  DropReport drops_;  // the files of the drop under way
  bool strip_shown_ = false;
  PictureRect place_;
  std::unique_ptr<PictureScaler> scaler_;
  VideoWatch watch_;
  bool redraw_ = true;
  bool captured_ = false;
  bool asking_ = false;  // whether to switch off
};

const HostKey SdlWindow::HOST_KEYS[] = {
    {SDL_SCANCODE_F11, KMOD_NONE, &SdlWindow::toggle_full_screen},
    {SDL_SCANCODE_F12, KMOD_NONE, &SdlWindow::release},
    {SDL_SCANCODE_F11, KMOD_SHIFT, &SdlWindow::paste},
    {SDL_SCANCODE_F12, KMOD_SHIFT, &SdlWindow::screenshot},
    {SDL_SCANCODE_F11, KMOD_ALT, &SdlWindow::smaller},
    {SDL_SCANCODE_F12, KMOD_ALT, &SdlWindow::larger},
    {SDL_SCANCODE_F11, KMOD_CTRL, &SdlWindow::next_filter},
};
static_assert(std::size(SdlWindow::HOST_KEYS) == WINDOW_KEYS.size(),
              "every host key is listed for --help and the manual page");

// The host key with exactly these modifiers held (either side's).
void SdlWindow::host_key(const SDL_Keysym& key, pc::Machine& machine) {
  const auto held = [&](Uint16 mods) { return (key.mod & mods) != 0; };
  const Uint16 mods = Uint16((held(KMOD_SHIFT) ? KMOD_SHIFT : 0) | (held(KMOD_ALT) ? KMOD_ALT : 0) |
                             (held(KMOD_CTRL) ? KMOD_CTRL : 0));
  for (const HostKey& h : HOST_KEYS)
    if (h.key == key.scancode && h.modifiers == mods) (this->*h.action)(machine);
}

}  // namespace

std::unique_ptr<Window> open_window(const WindowOptions& options) {
  return std::make_unique<SdlWindow>(options);
}

}  // namespace host
