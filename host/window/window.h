// SPDX-License-Identifier: MIT
#pragma once
// The window host: the PC's screen in an SDL2 window on real time, the host
// keyboard as XT scan codes and the host pointer as the PC's mouse. Built
// only with SDL2 (option VELLO_WINDOW); without it open_window fails with a
// message that says to run headless.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/launcher/options.h"
#include "host/transfer/dropped_file.h"
#include "host/window/presentation.h"
#include "pc/host_interface.h"

namespace host {

struct WindowOptions {
  int scale = 0;  // the window is 640 x 480 pixels times this; 0: as suits the display
  Monitor monitor = Monitor::White;
  Filter filter = Filter::Sharp;
  Presentation presentation = Presentation::Automatic;
};

// The display cannot be opened (no display, no SDL in this build).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The window as the launcher holds it: the PC's host, and a place to say
// for a few seconds what happened outside the PC's sight (a printout
// written, a printer file that cannot be written, files dropped on it).
class Window : public pc::HostInterface {
 public:
  virtual void notice(const std::string& text) = 0;

  // Brings a file dropped on the window into the PC, called with its path
  // for each file as the PC's host is polled. Without one (or with an
  // empty one) the window says it takes no files.
  using DropHandler = std::function<transfer::Dropped(const std::filesystem::path&)>;
  virtual void on_drop(DropHandler handler) = 0;
};

std::unique_ptr<Window> open_window(const WindowOptions& options);

}  // namespace host
