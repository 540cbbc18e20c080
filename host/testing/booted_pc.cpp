// SPDX-License-Identifier: MIT
#include "host/testing/booted_pc.h"

#include <stdexcept>

#include "host/fonts_folder.h"
#include "host/keys/key_names.h"

namespace host::testing {
namespace {

// Boots a PC for a test, queues input for it and reads back what it shows. The queueing calls turn
// names and characters into steps for one player and return the PC, so that they chain; run() then
// executes a command line against that queue. The options are translated once, at construction.
SessionOptions session_options(const BootOptions& options, const std::filesystem::path& drive_c,
                               std::string& console) {
  SessionOptions s;
  pc::dos::DriveConfig c;
  c.folder = drive_c;
  c.capacity = options.drive_c_capacity;
  s.dos.drives.push_back(c);
  for (const auto& d : options.drives) s.dos.drives.push_back(d);
  // When the fonts folder does not exist, the PC boots without drive F instead of failing.
  if (options.fonts && std::filesystem::is_directory(source_fonts_folder())) {
    pc::dos::DriveConfig fonts;
    fonts.letter = 'F';
    fonts.folder = source_fonts_folder();
    fonts.read_only = true;
    s.dos.drives.push_back(fonts);
    s.dos.append.push_back("F:\\");
  }
  s.dos.current_drive = 'C';
  // The string is captured by reference, so it must live as long as the session that echoes into
  // it.
  s.dos.console_echo = [&console](char c) { console += c; };
  s.dos.making_step = options.making_step;
  s.mouse = options.mouse;
  s.printer_status = options.printer;
  return s;
}

uint8_t key_code(std::string_view name) {
  if (auto make = parse_key(name)) return *make;
  throw std::invalid_argument("unknown key name '" + std::string(name) + "'");
}

// With a timer, the PC calls the timer and the timer passes each call on to the player. It is
// attached here, before the session gets it, because it throws when polled without a player.
pc::HostInterface* host_for(const BootOptions& options, ScriptPlayer& player) {
  if (!options.timer) return &player;
  options.timer->attach(player);
  return options.timer;
}

}  // namespace

// The folder, player and console string are declared before session_, so they exist when it is
// built and are destroyed after it. Moving session_ above them would break both.
BootedPc::BootedPc(BootOptions options)
    : session_(std::make_unique<Session>(session_options(options, drive_c_.path(), console_),
                                         host_for(options, player_))) {}

BootedPc::~BootedPc() = default;

BootedPc& BootedPc::add(StepAction action) {
  player_.append(ScriptStep{0, std::move(action)});
  return *this;
}

BootedPc& BootedPc::key(std::string_view chords) {
  while (!chords.empty()) {
    const size_t blank = chords.find(' ');
    const std::string_view name = chords.substr(0, blank);
    chords.remove_prefix(blank == std::string_view::npos ? chords.size() : blank + 1);
    // Leading or doubled blanks give empty names, which are skipped. Chords queued before an
    // unknown name stay queued when it throws.
    if (name.empty()) continue;
    auto chord = parse_chord(name);
    if (!chord) throw std::invalid_argument("unknown key name '" + std::string(name) + "'");
    add(PressStep{*chord});
  }
  return *this;
}

BootedPc& BootedPc::type(std::string_view text) {
  for (char c : text) {
    auto chord = chord_for_char(c);
    if (!chord) throw std::invalid_argument("no key types character " + std::to_string(int(c)));
    add(PressStep{*chord});
  }
  return *this;
}

BootedPc& BootedPc::hold(std::string_view name) { return add(KeyDownStep{key_code(name)}); }
BootedPc& BootedPc::release(std::string_view name) { return add(KeyUpStep{key_code(name)}); }
BootedPc& BootedPc::mouse(int x, int y) { return add(MouseMoveStep{x, y}); }
BootedPc& BootedPc::down(MouseButton button) { return add(MouseButtonStep{button, true}); }
BootedPc& BootedPc::up(MouseButton button) { return add(MouseButtonStep{button, false}); }
BootedPc& BootedPc::click(MouseButton button) { return down(button).up(button); }
BootedPc& BootedPc::wait(uint32_t ticks) { return add(WaitStep{ticks}); }
BootedPc& BootedPc::then(std::function<void()> call) { return add(CallStep{std::move(call)}); }

// The text is parsed whole before anything is appended, so a ScriptError leaves the queue as it
// was. Line numbers start at 1 in each call.
BootedPc& BootedPc::script(std::string_view text) {
  player_.append(parse_script(text));
  return *this;
}

std::optional<int> BootedPc::run(const std::string& command_line) {
  if (powered_off_) throw std::logic_error("the PC was switched off; boot a new one");
  try {
    return session_->run(command_line);
  } catch (const pc::PowerOff&) {
    // Stays set for good, so a later run() throws. Other exceptions pass through and leave it
    // unchanged.
    powered_off_ = true;
    return std::nullopt;
  }
}

std::span<const uint8_t> BootedPc::video() { return pc::Cga::video(machine().memory()); }

std::string BootedPc::text_row(int row) {
  if (row < 0 || row >= 25) throw std::out_of_range("text row " + std::to_string(row));
  const auto v = video();
  std::string out;
  for (int column = 0; column < 80; ++column) out += char(v[pc::cga_text_offset(column, row)]);
  return out;
}

}  // namespace host::testing
