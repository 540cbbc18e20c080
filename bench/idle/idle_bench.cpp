// SPDX-License-Identifier: MIT
// Boots the PC with its BIOS on real time, makes a blocking keyboard read
// (int 16h, function 00h) that no key ever answers, switches the PC off
// after a number of seconds (2 unless given) and reports the processor time
// the process used meanwhile as a percentage of one core.
//
// Output: one line "idle cpu <percent>% of one core over <seconds> s, <n>
// idle calls, <ticks> ticks".

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "pc/bios/bios.h"
#include "pc/bios/bios_data.h"
#include "pc/machine.h"

namespace {

using std::chrono::microseconds;

// Sleeps until the PC's next timer tick; nothing ever arrives from outside.
class SleepingHost : public pc::HostInterface {
 public:
  explicit SleepingHost(uint64_t power_off_us) : power_off_us_(power_off_us) {}

  void poll(pc::Machine& machine) override {
    if (machine.clock().now_us() >= power_off_us_) throw pc::PowerOff();
  }
  void idle(pc::Machine& machine, uint64_t deadline_us) override {
    const uint64_t now = machine.clock().now_us();
    if (deadline_us > now) std::this_thread::sleep_for(microseconds(deadline_us - now));
  }

 private:
  uint64_t power_off_us_;
};

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The run length in whole seconds, 1..600.
bool parse_seconds(const char* text, int& seconds) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, seconds);
  return error == std::errc() && at == end && seconds >= 1 && seconds <= 600;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 2;
  if (argc > 2 || (argc == 2 && !parse_seconds(argv[1], seconds))) {
    std::fprintf(stderr, "usage: idle_bench [seconds 1..600]\n");
    return 2;
  }
  auto clock = std::make_unique<pc::RealClock>();
  pc::Clock& time = *clock;
  SleepingHost host(uint64_t(seconds) * 1'000'000);
  pc::Machine machine(std::move(clock), &host);
  pc::install_bios(machine);

  const double cpu_start = cpu_seconds();
  const uint64_t wall_start = time.now_us();
  machine.cpu().regs.ax = 0x0000;
  try {
    machine.cpu().int_call(0x16);
    std::fprintf(stderr, "idle_bench: the read returned a key\n");
    return 1;
  } catch (const pc::PowerOff&) {
  }
  const double wall = double(time.now_us() - wall_start) / 1e6;
  const double percent = 100.0 * (cpu_seconds() - cpu_start) / wall;
  std::printf("idle cpu %.3f%% of one core over %.2f s, %llu idle calls, %u ticks\n", percent, wall,
              static_cast<unsigned long long>(machine.idle_count()),
              machine.memory().read32(pc::bios_data(pc::BIOS_TICKS)));
  return 0;
}
