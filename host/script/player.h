// SPDX-License-Identifier: MIT
#pragma once
// The headless player: a host on virtual time whose input comes from a
// script. Each time the PC waits for input, idle() delivers the next input
// step (one key press, a mouse move, a button change); observations
// (screenshot, dump-video, calls queued by tests) run at the same wait,
// before the next input. `wait N` lets N timer ticks pass. When every step
// is done the player waits until the PC has settled - waiting for input with
// its picture unchanged for SETTLE_TICKS - and then switches it off
// (pc::PowerOff). A picture that never settles is switched off after
// SETTLE_LIMIT_TICKS.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "host/events/input_rules.h"
#include "host/screen/video_watch.h"
#include "host/script/script.h"
#include "pc/host_interface.h"

namespace host {

// A step that could not be carried out (a picture that cannot be written);
// what() reads "line N: reason", and line() and reason() give the parts.
class PlayerError : public std::runtime_error {
 public:
  PlayerError(int line, const std::string& reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line), reason_(reason) {}
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  int line_;
  std::string reason_;
};

class ScriptPlayer : public pc::HostInterface {
 public:
  static constexpr uint64_t SETTLE_TICKS = 3;
  static constexpr uint64_t SETTLE_LIMIT_TICKS = 18 * 60;
  // The gap between scan codes of one key press, as a keyboard sends them.
  static constexpr uint64_t SCAN_CODE_GAP_US = 1000;

  explicit ScriptPlayer(Script script = {});

  void append(ScriptStep step) { steps_.push_back(std::move(step)); }
  void append(const Script& script) { steps_.insert(steps_.end(), script.begin(), script.end()); }

  // Steps not yet delivered.
  size_t remaining() const { return steps_.size(); }
  // Input steps (keys, mouse moves, buttons) delivered so far.
  uint64_t inputs_delivered() const { return inputs_delivered_; }

  void poll(pc::Machine&) override {}
  void idle(pc::Machine& machine, uint64_t deadline_us) override;

 private:
  // Carries out one step, its input through the same rules as every host
  // follows; true when it was input (which ends this wait).
  bool perform(pc::Machine& machine, const ScriptStep& step);
  void settle(pc::Machine& machine, uint64_t deadline_us);

  // The script moves in whole, without a copy; played steps are freed.
  Script steps_;
  InputRules input_;
  size_t next_press_ = 0;  // of the PressesStep at the front
  bool done() const { return steps_.empty(); }
  ScriptStep& front() { return steps_.front(); }
  void pop_front() { steps_.pop_front(); }
  uint64_t inputs_delivered_ = 0;
  uint64_t wait_until_us_ = 0;
  bool waiting_ = false;
  VideoWatch watch_;
  bool settling_ = false;
  uint64_t settle_start_us_ = 0;
  uint64_t unchanged_since_us_ = 0;
};

}  // namespace host
