// SPDX-License-Identifier: MIT
#pragma once
// The input script of the headless player (docs/script.md): one command a
// line, '#' starts a comment outside quotes. A script is parsed whole before
// anything runs, into steps; each step is delivered when the PC next waits
// for input (see player.h).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/events/mouse_button.h"
#include "host/keys/key_names.h"

namespace host {

// Press and release one chord.
struct PressStep {
  KeyChord chord;
  friend bool operator==(const PressStep&, const PressStep&) = default;
};
// The chords of one key or type command, pressed one at each wait: one
// step for the whole line keeps a long script small in memory.
struct PressesStep {
  std::vector<KeyChord> chords;
  friend bool operator==(const PressesStep&, const PressesStep&) = default;
};
// Press a key and keep it down (hold), or let it go (release).
struct KeyDownStep {
  uint8_t make;
  friend bool operator==(const KeyDownStep&, const KeyDownStep&) = default;
};
struct KeyUpStep {
  uint8_t make;
  friend bool operator==(const KeyUpStep&, const KeyUpStep&) = default;
};
struct MouseMoveStep {
  int x, y;
  friend bool operator==(const MouseMoveStep&, const MouseMoveStep&) = default;
};
// A click is a down step followed by an up step, so the PC sees both.
struct MouseButtonStep {
  MouseButton button;
  bool down;
  friend bool operator==(const MouseButtonStep&, const MouseButtonStep&) = default;
};
// A click: the button goes down at one wait and up at the next.
struct MouseClickStep {
  MouseButton button;
  friend bool operator==(const MouseClickStep&, const MouseClickStep&) = default;
};
struct WaitStep {
  uint32_t ticks;
  friend bool operator==(const WaitStep&, const WaitStep&) = default;
};
// The files and calls are held through a pointer so that every step stays
// small: a script of many short lines costs a few times its size.
struct ScreenshotStep {
  ScreenshotStep(std::filesystem::path f)
      : file(std::make_shared<const std::filesystem::path>(std::move(f))) {}
  std::shared_ptr<const std::filesystem::path> file;
  friend bool operator==(const ScreenshotStep& a, const ScreenshotStep& b) {
    return *a.file == *b.file;
  }
};
struct DumpVideoStep {
  DumpVideoStep(std::filesystem::path f)
      : file(std::make_shared<const std::filesystem::path>(std::move(f))) {}
  std::shared_ptr<const std::filesystem::path> file;
  friend bool operator==(const DumpVideoStep& a, const DumpVideoStep& b) {
    return *a.file == *b.file;
  }
};
// Not part of the language: tests queue a function to run when the PC waits.
struct CallStep {
  CallStep(std::function<void()> c) : call(std::make_shared<const std::function<void()>>(std::move(c))) {}
  std::shared_ptr<const std::function<void()>> call;
  friend bool operator==(const CallStep&, const CallStep&) { return false; }
};

using StepAction =
    std::variant<PressStep, PressesStep, KeyDownStep, KeyUpStep, MouseMoveStep, MouseButtonStep,
                 MouseClickStep, WaitStep, ScreenshotStep, DumpVideoStep, CallStep>;

struct ScriptStep {
  int line = 0;  // 1-based line of the script; 0 for steps queued by code
  StepAction action;
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};
// A deque: it grows by blocks, never by copying the whole script.
using Script = std::deque<ScriptStep>;

// Limits of what a script may ask for.
inline constexpr int SCREEN_DOTS_X = 640;
inline constexpr int SCREEN_DOTS_Y = 200;
inline constexpr uint32_t MAX_WAIT_TICKS = 1'000'000;  // about 15 hours
inline constexpr uintmax_t MAX_SCRIPT_BYTES = 4u << 20;

// A script that cannot be used; what() reads "line N: reason" (N = 0 when
// the file itself could not be read).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& reason);
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  int line_;
  std::string reason_;
};

// A UTF-8 byte-order mark at the start is skipped.
Script parse_script(std::string_view text);
Script load_script(const std::filesystem::path& file);

// A token of a script as an error message quotes it: bytes that are not
// printable ASCII as \xNN, and at most 40 characters, cut with "...".
std::string quote_token(std::string_view token);

}  // namespace host
