// SPDX-License-Identifier: MIT
// One headless session that prints the full page of text in NLaserQ `jobs`
// times to a printer file, timed from outside by bench/printer/run.sh, and
// timed from inside for the longest stretch the PC went without reaching a
// safe point (where the window answers its events) while it printed and
// once the jobs were done: what a window showing the session would feel.
//
//   build/bench/print_session OUT.pdf|OUT.png|OUT.prn JOBS [COPIES]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/printer/text_page.h"
#include "host/fonts_folder.h"
#include "host/printer/printer_file.h"
#include "host/script/player.h"
#include "host/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stands between the PC and the player and keeps the longest time between
// two consecutive calls the PC makes to its host.
class StretchTimer final : public pc::HostInterface {
 public:
  explicit StretchTimer(host::ScriptPlayer& player) : player_(player) {}
  void poll(pc::Machine& machine) override {
    mark();
    player_.poll(machine);
    last_ = Clock::now();
  }
  void idle(pc::Machine& machine, uint64_t deadline_us) override {
    mark();
    player_.idle(machine, deadline_us);
    last_ = Clock::now();
  }
  double longest_ms() const { return longest_ms_; }

 private:
  void mark() {
    const auto now = Clock::now();
    if (started_) longest_ms_ = std::max(longest_ms_, std::chrono::duration<double, std::milli>(now - last_).count());
    started_ = true;
  }
  host::ScriptPlayer& player_;
  Clock::time_point last_{};
  bool started_ = false;
  double longest_ms_ = 0;
};

std::string script(int jobs, int copies) {
  std::string s = "key Space Enter Shift+F2\ntype \"TEXT.PAG\"\nkey Enter\n";
  for (int j = 0; j < jobs; ++j) {
    s += j == 0 ? "key F6 Enter F1 F1" : "key F6 Enter";
    for (int c = 1; c < copies; ++c) s += " Up";
    s += " Enter\nwait 2\n";
  }
  return s + "key Ctrl+End Esc\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: print_session OUT.pdf|OUT.png|OUT.prn JOBS [COPIES]\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const int jobs = std::stoi(argv[2]);
  const int copies = argc > 3 ? std::stoi(argv[3]) : 1;
  const auto drive = out.parent_path() / "print-session-c";
  std::filesystem::create_directories(drive);
  bench::write_text_page_file(drive / "TEXT.PAG");

  auto printer = host::open_printer_file(out, printer::Model::Epson1920, [](const std::string& line) {
    std::fprintf(stderr, "print_session: %s\n", line.c_str());
  });
  host::ScriptPlayer player(host::parse_script(script(jobs, copies)));
  StretchTimer timer(player);
  host::SessionOptions options;
  pc::dos::DriveConfig c;
  c.folder = drive;
  pc::dos::DriveConfig f;
  f.letter = 'F';
  f.folder = host::source_fonts_folder();
  f.read_only = true;
  options.dos.drives = {c, f};
  options.dos.append.push_back("F:\\");
  options.printer_output = printer.get();
  try {
    host::Session session(std::move(options), &timer);
    session.run("vellomatic");
  } catch (const pc::PowerOff&) {
  }
  const auto closing = Clock::now();
  printer->close();
  const double close_ms = std::chrono::duration<double, std::milli>(Clock::now() - closing).count();
  std::printf("longest stretch without a safe point: %.1f ms; waiting for the last sheets at the end: %.0f ms\n",
              timer.longest_ms(), close_ms);
  std::filesystem::remove_all(drive);
  return 0;
}
