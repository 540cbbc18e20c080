// SPDX-License-Identifier: MIT
#include "host/script/player.h"

#include <algorithm>
#include <fstream>

#include "host/screen/png_file.h"
#include "pc/machine.h"

namespace host {
namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
// Spelled out for compilers that do not deduce aggregate bases yet (clang 14).
template <class... F>
Overload(F...) -> Overload<F...>;

[[noreturn]] void fail(const ScriptStep& step, const std::string& what) {
  throw PlayerError(step.line, what);
}

// False when the file cannot be written.
bool write_video(const std::filesystem::path& file, pc::Machine& machine) {
  const auto video = pc::Cga::video(machine.memory());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(video.data()), std::streamsize(video.size()));
  out.close();
  return bool(out);
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : steps_(std::move(script)) {}

void ScriptPlayer::idle(pc::Machine& machine, uint64_t deadline_us) {
  pc::Clock& clock = machine.clock();
  // The codes of the last key press reach the BIOS one by one (those that
  // wait for room in the BIOS ring wait while the script goes on).
  if (machine.keyboard().has_pending() && !machine.keyboard().held()) {
    clock.skip_to(std::min(deadline_us, clock.now_us() + SCAN_CODE_GAP_US));
    return;
  }
  if (waiting_) {
    if (clock.now_us() < wait_until_us_) {
      clock.skip_to(std::min(deadline_us, wait_until_us_));
      return;
    }
    waiting_ = false;
  }
  while (!done()) {
    settling_ = false;
    // A run of presses gives one at each wait and stays until its last.
    if (auto* presses = std::get_if<PressesStep>(&front().action)) {
      if (presses->chords.empty()) {
        pop_front();
        continue;
      }
      const KeyChord chord = presses->chords[next_press_];
      if (++next_press_ == presses->chords.size()) {
        next_press_ = 0;
        pop_front();
      }
      input_.type(machine, chord_scan_codes(chord));
      ++inputs_delivered_;
      return;
    }
    // A click is two inputs: down now, up at the next wait.
    if (const auto* click = std::get_if<MouseClickStep>(&front().action)) {
      const bool down = next_press_ == 0;
      input_.set_button(machine, click->button, down);
      next_press_ = down ? 1 : 0;
      if (!down) pop_front();
      ++inputs_delivered_;
      return;
    }
    const ScriptStep step = std::move(front());
    pop_front();
    if (perform(machine, step)) {
      ++inputs_delivered_;
      return;
    }
    if (waiting_) {
      clock.skip_to(std::min(deadline_us, wait_until_us_));
      return;
    }
  }
  settle(machine, deadline_us);
}

bool ScriptPlayer::perform(pc::Machine& machine, const ScriptStep& step) {
  return std::visit(
      Overload{
          [&](const PressStep& p) {
            input_.type(machine, chord_scan_codes(p.chord));
            return true;
          },
          [&](const KeyDownStep& k) {
            input_.key_down(machine, k.make);
            return true;
          },
          [&](const KeyUpStep& k) {
            input_.key_up(machine, k.make);
            return true;
          },
          [&](const MouseMoveStep& m) {
            input_.move_to(machine, m.x, m.y);
            return true;
          },
          [&](const MouseButtonStep& b) {
            input_.set_button(machine, b.button, b.down);
            return true;
          },
          [&](const MouseClickStep&) { return false; },  // delivered by idle()
          [&](const WaitStep& w) {
            wait_until_us_ = machine.clock().now_us() + uint64_t(w.ticks) * pc::TICK_US;
            waiting_ = w.ticks > 0;
            return false;
          },
          [&](const ScreenshotStep& s) {
            try {
              write_screen_png(*s.file, render_screen(machine));
            } catch (const PngError& e) {
              fail(step, e.what());
            }
            return false;
          },
          [&](const DumpVideoStep& d) {
            if (!write_video(*d.file, machine)) fail(step, "cannot write " + d.file->string());
            return false;
          },
          [&](const PressesStep&) { return false; },  // delivered by idle()
          [&](const CallStep& c) {
            if (c.call && *c.call) (*c.call)();
            return false;
          },
      },
      step.action);
}

// Every step is done: switch off once the picture has stayed the same for
// SETTLE_TICKS of waiting, or after SETTLE_LIMIT_TICKS in any case.
void ScriptPlayer::settle(pc::Machine& machine, uint64_t deadline_us) {
  pc::Clock& clock = machine.clock();
  const uint64_t now = clock.now_us();
  if (!settling_) {
    settling_ = true;
    settle_start_us_ = now;
  }
  if (watch_.changed(machine)) {
    unchanged_since_us_ = now;
  } else if (now - unchanged_since_us_ >= SETTLE_TICKS * pc::TICK_US) {
    throw pc::PowerOff();
  }
  if (now - settle_start_us_ >= SETTLE_LIMIT_TICKS * pc::TICK_US) throw pc::PowerOff();
  clock.skip_to(deadline_us);
}

}  // namespace host
