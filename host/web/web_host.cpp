// SPDX-License-Identifier: MIT
#include "host/web/web_host.h"

#include <algorithm>

#include "host/events/hid_keys.h"
#include "host/screen/screen_dots.h"
#include "pc/machine.h"

namespace host::web {
namespace {

// The canvas takes bytes R G B A, which a little-endian word holds as
// 0xAABBGGRR: the monitor's 0xAARRGGBB with red and blue swapped.
constexpr uint32_t canvas_colour(uint32_t argb) {
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

// The picture before the page has said how much room it has: 4:3, every
// dot 2 x 4.8 pixels.
constexpr int FIRST_WIDTH = 1280;
constexpr int FIRST_HEIGHT = 960;

}  // namespace

WebHost::WebHost(Filter filter, Monitor monitor)
    : filter_(filter), lit_(canvas_colour(monitor_colour(monitor))) {
  fit_picture(FIRST_WIDTH, FIRST_HEIGHT);
}

void WebHost::poll(pc::Machine& machine) {
  const auto now = Clock::now();
  if (!pacing_.poll_due(now)) return;
  if (pacing_.events_open(now)) take_events(machine);
  present(machine);
  // The PC has been working without a wait: the page gets its turn.
  if (now - last_yield_ >= Pacing::FRAME_INTERVAL) yield(now);
}

void WebHost::idle(pc::Machine& machine, uint64_t deadline_us) {
  present(machine);
  const uint64_t now_us = machine.clock().now_us();
  wait_for_event(pacing_.wait_ms(Clock::now(), deadline_us > now_us ? deadline_us - now_us : 0));
  last_yield_ = Clock::now();
  take_events(machine);
  present(machine);
}

void WebHost::yield(Clock::time_point now) {
  yield_to_page();
  last_yield_ = now;
}

// A frame when Pacing says one is due; only the rows that changed go to the
// canvas.
void WebHost::present(pc::Machine& machine) {
  if (!pacing_.frame_due(Clock::now(), redraw_, [&] { return watch_.changed(machine); })) return;
  if (redraw_) scaler_->forget();
  const RowSpan rows = scaler_->update(render_screen(machine, RenderOptions{true}));
  const bool all = redraw_;
  redraw_ = false;
  if (all) {
    show_rows(scaler_->pixels(), scaler_->width(), 0, scaler_->height());
  } else if (!rows.empty()) {
    show_rows(scaler_->pixels(), scaler_->width(), rows.first, rows.end);
  }
}

// The canvas holds the picture and nothing else: as large as the picture is
// in the room the page gives it.
void WebHost::fit_picture(int width, int height) {
  place_ = picture_rect(filter_, std::max(width, 1), std::max(height, 1));
  redraw_ = true;
  set_canvas_size(place_.w, place_.h);
  if (scaler_ && scaler_->width() == place_.w && scaler_->height() == place_.h) return;
  scaler_ = std::make_unique<PictureScaler>(filter_, place_.w, place_.h, lit_, MONITOR_DARK);
}

// The events that wait, in turn, until one changes the mouse buttons: the
// events after it are held back (see InputRules).
void WebHost::take_events(pc::Machine& machine) {
  while (const std::optional<PageEvent> event = take_event()) {
    if (handle(*event, machine)) {
      pacing_.hold_events(Clock::now());
      return;
    }
  }
}

bool WebHost::handle(const PageEvent& e, pc::Machine& machine) {
  using Kind = PageEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: key(e, machine); return false;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      return input_.set_button(machine, e.a == 0 ? MouseButton::Left : MouseButton::Right,
                               e.kind == Kind::ButtonDown);
    case Kind::Motion:
      input_.move_by(machine, e.a * ScreenDots::WIDTH / place_.w,
                     e.b * ScreenDots::HEIGHT / place_.h);
      return false;
    case Kind::Resize: fit_picture(int(e.a), int(e.b)); return false;
    case Kind::Release: input_.release_everything(machine); return false;
    case Kind::Paste: {
      const int skipped = input_.paste(machine, e.text);
      if (skipped > 0) say(paste_skipped_note(skipped));
      return false;
    }
    case Kind::Redraw: redraw_ = true; return false;
  }
  return false;
}

void WebHost::key(const PageEvent& e, pc::Machine& machine) {
  const std::optional<uint16_t> usage = hid_usage(e.text);
  const std::optional<uint8_t> make = usage ? xt_make_code(*usage) : std::nullopt;
  if (!make) return;
  if (e.kind == PageEvent::Kind::KeyDown) {
    input_.key_down(machine, *make);
  } else {
    input_.key_up(machine, *make);
  }
}

}  // namespace host::web
