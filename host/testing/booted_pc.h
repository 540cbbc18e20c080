// SPDX-License-Identifier: MIT
#pragma once
// A booted PC for tests of the programs: a fresh temporary folder as drive
// C (removed afterwards), the shipped fonts as a read-only drive F: searched
// for plain names, a virtual clock, and a queue of scripted input that is
// delivered while the program waits, exactly as the headless player does.
//
//   host::testing::BootedPc pc;
//   pc.key("Enter").type("Hello").key("Ctrl+End");
//   pc.then([&] { EXPECT_TRUE(pc.dot(0, 0)); });   // runs when the PC waits
//   auto code = pc.run("vellomatic");   // nullopt: input used up, PC settled
//
// run() returns the program's exit code when it ends, or nothing when every
// queued input has been used and the PC has settled (the player switched
// it off). After a switch-off the PC cannot run anything more.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/screen/screen_dots.h"
#include "host/script/player.h"
#include "host/session.h"
#include "host/testing/event_timer.h"
#include "host/testing/temp_folder.h"

namespace host::testing {

struct BootOptions {
  // Drives besides C; C itself is the temporary folder.
  std::vector<pc::dos::DriveConfig> drives;
  std::optional<uint64_t> drive_c_capacity;
  bool fonts = true;  // the shipped fonts as F: and in the append search
  pc::MouseKind mouse = pc::MouseKind::Any;
  pc::PrinterStatus printer = pc::PrinterStatus::Ready;
  // When given, stands between the PC and the player and times each input
  // event (benchmarks); it must outlive the BootedPc.
  EventTimer* timer = nullptr;
  // Told each step of DOS's making of a file (crash tests stop there).
  std::function<void(pc::dos::MakingStep)> making_step;
};

class BootedPc {
 public:
  explicit BootedPc(BootOptions options = {});
  ~BootedPc();
  BootedPc(const BootedPc&) = delete;
  BootedPc& operator=(const BootedPc&) = delete;

  const std::filesystem::path& drive_c() const { return drive_c_.path(); }
  pc::Machine& machine() { return session_->machine(); }
  Session& session() { return *session_; }

  // Input, queued in order (std::invalid_argument on unknown key names).
  BootedPc& key(std::string_view chords);  // "F1", "Shift+F2 Enter", ...
  BootedPc& type(std::string_view text);   // printable ASCII
  BootedPc& hold(std::string_view key);
  BootedPc& release(std::string_view key);
  BootedPc& mouse(int x, int y);
  BootedPc& down(MouseButton button);
  BootedPc& up(MouseButton button);
  BootedPc& click(MouseButton button);
  BootedPc& wait(uint32_t ticks);
  BootedPc& script(std::string_view text);  // the script language (ScriptError)
  BootedPc& then(std::function<void()> call);

  std::optional<int> run(const std::string& command_line);
  bool powered_off() const { return powered_off_; }

  // What the PC shows and printed.
  std::span<const uint8_t> video();
  ScreenDots screen() { return render_screen(machine()); }
  bool dot(int x, int y) { return screen().at(x, y); }
  // The characters of one row of an 80-column text screen (mode 3).
  std::string text_row(int row);
  const std::vector<uint8_t>& printed() { return machine().printer().bytes(); }
  // Everything written to the DOS console so far.
  const std::string& console() const { return console_; }

 private:
  BootedPc& add(StepAction action);

  TempFolder drive_c_;
  ScriptPlayer player_;
  std::string console_;
  std::unique_ptr<Session> session_;
  bool powered_off_ = false;
};

}  // namespace host::testing
