// SPDX-License-Identifier: MIT
// Host time per input event on a booted PC, for every scenario whose name
// contains one of the filters (all when none is given). Each scenario runs
// --runs times (3 unless told) on a fresh PC; the figures are over all the
// events of all runs. --warmup N plays each scenario N more times first,
// untimed, so that an engine that compiles the hot code again while it runs
// (WebAssembly in a browser) is measured at its steady speed.
//
//   build/bench/event_bench [--runs N] [--warmup N] [FILTER ...]
//
// Output: one line per scenario: events, median, p99 and maximum in
// microseconds, the sum of all events of one run in milliseconds, and the
// replay rate: events per second of wall time over the measured part, the
// player's own work included (both the median of the runs, so that a run
// that the machine interrupted does not move them).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/events/scenario.h"
#include "host/testing/booted_pc.h"
#include "host/testing/event_timer.h"

namespace {

struct Options {
  int runs = 3;
  int warmup = 0;
  std::vector<std::string> filters;
};

bool parse_count(const char* text, int least, int& count) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, count);
  return error == std::errc() && at == end && count >= least && count <= 1000;
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs") {
      if (++i == argc || !parse_count(argv[i], 1, options.runs)) return false;
    } else if (arg == "--warmup") {
      if (++i == argc || !parse_count(argv[i], 0, options.warmup)) return false;
    } else if (arg.starts_with("-")) {
      return false;
    } else {
      options.filters.push_back(arg);
    }
  }
  return true;
}

bool selected(const bench::Scenario& s, const Options& options) {
  if (options.filters.empty()) return true;
  return std::any_of(options.filters.begin(), options.filters.end(),
                     [&](const std::string& f) { return s.name.find(f) != std::string::npos; });
}

struct Run {
  std::vector<double> events_us;
  double replay_us = 0;
};

// One run on a fresh PC: the figures of the measured events.
Run run_once(const bench::Scenario& s) {
  host::testing::EventTimer timer;
  host::testing::BootOptions boot;
  if (s.boot) s.boot(boot);
  boot.timer = &timer;
  host::testing::BootedPc pc(std::move(boot));
  if (s.prepare) s.prepare(pc.drive_c());
  for (const std::string& line : s.before) pc.run(line);
  if (!s.setup.empty()) pc.script(s.setup);
  pc.then([&] { timer.start(); });
  pc.script(s.measured);
  pc.then([&] { timer.stop(); });
  pc.run(s.command);
  timer.stop();
  return Run{timer.events_us(), timer.replay_us()};
}

double percentile(const std::vector<double>& sorted, double p) {
  const size_t at = size_t(std::ceil(p * double(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

bool report(const bench::Scenario& s, const Options& options) {
  for (int w = 0; w < options.warmup; ++w) run_once(s);
  const int runs = options.runs;
  std::vector<double> all;
  std::vector<double> sums_ms;
  std::vector<double> rates;
  for (int r = 0; r < runs; ++r) {
    const Run run = run_once(s);
    all.insert(all.end(), run.events_us.begin(), run.events_us.end());
    double sum_us = 0;
    for (double e : run.events_us) sum_us += e;
    sums_ms.push_back(sum_us / 1000.0);
    rates.push_back(double(run.events_us.size()) / (run.replay_us * 1e-6));
  }
  if (all.empty()) {
    std::printf("%-32s no events were measured\n", s.name.c_str());
    return false;
  }
  std::sort(all.begin(), all.end());
  std::sort(sums_ms.begin(), sums_ms.end());
  std::sort(rates.begin(), rates.end());
  std::printf("%-32s %7zu %10.1f %10.1f %10.1f %10.2f %10.0f\n", s.name.c_str(), all.size() / size_t(runs),
              percentile(all, 0.5), percentile(all, 0.99), all.back(), percentile(sums_ms, 0.5),
              percentile(rates, 0.5));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: event_bench [--runs 1..1000] [--warmup 0..1000] [FILTER ...]\n");
    return 2;
  }
  std::printf("%-32s %7s %10s %10s %10s %10s %10s\n", "scenario", "events", "median us", "p99 us",
              "max us", "run ms", "events/s");
  bool ok = true;
  for (const auto& s : bench::scenarios()) {
    if (!selected(s, options)) continue;
    try {
      ok = report(s, options) && ok;
    } catch (const std::exception& e) {
      std::printf("%-32s failed: %s\n", s.name.c_str(), e.what());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
