// SPDX-License-Identifier: MIT
#pragma once
// The web page's host: the PC's screen on the page's canvas on real time,
// the page's keys as XT scan codes and its pointer as the PC's mouse, by the
// same input rules and pacing as the window (host/events).
//
// The PC runs on the browser's own thread. When it waits, idle() hands the
// thread back to the page until an event arrives or the next timer tick is
// due; when it works for long without waiting, poll() hands it back for a
// moment once a frame, so the page draws and takes events all the while.

#include <cstdint>
#include <memory>

#include "host/events/input_rules.h"
#include "host/events/pacing.h"
#include "host/screen/video_watch.h"
#include "host/web/browser.h"
#include "host/window/picture/filter.h"
#include "host/window/picture/monitor.h"
#include "host/window/picture/picture_scaler.h"
#include "pc/host_interface.h"

namespace host::web {

class WebHost : public pc::HostInterface {
 public:
  WebHost(Filter filter, Monitor monitor);

  void poll(pc::Machine& machine) override;
  void idle(pc::Machine& machine, uint64_t deadline_us) override;

 private:
  using Clock = Pacing::Clock;

  void present(pc::Machine& machine);
  void fit_picture(int width, int height);
  void take_events(pc::Machine& machine);
  // True when the event changed the mouse buttons (the rest then wait).
  bool handle(const PageEvent& event, pc::Machine& machine);
  void key(const PageEvent& event, pc::Machine& machine);
  void yield(Clock::time_point now);

  Filter filter_;
  uint32_t lit_;
  Pacing pacing_;
  InputRules input_;
  VideoWatch watch_;
  PictureRect place_;
  std::unique_ptr<PictureScaler> scaler_;
  bool redraw_ = true;
  Clock::time_point last_yield_{};
};

}  // namespace host::web
