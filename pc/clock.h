// SPDX-License-Identifier: MIT
#pragma once
// The PC's sense of time in microseconds. A window runs on real time; the
// headless player and the tests on virtual time, which moves only when the
// PC idles or passes safe points, so that runs repeat exactly.

#include <chrono>
#include <cstdint>

namespace pc {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t now_us() const = 0;
  // Called at each safe point, which virtual time charges a little for the
  // work; the time after that charge.
  virtual uint64_t charge_safe_point() { return now_us(); }
  // Called when the PC wakes from waiting, before its safe point.
  virtual void after_idle() {}
  // Called by an idle host that found nothing to do before `deadline_us`.
  virtual void skip_to(uint64_t deadline_us) = 0;
};

class VirtualClock : public Clock {
 public:
  // Virtual cost of the work between two safe points.
  static constexpr uint64_t SAFE_POINT_COST_US = 20;

  uint64_t now_us() const override { return now_; }
  uint64_t charge_safe_point() override { return now_ += SAFE_POINT_COST_US; }
  void skip_to(uint64_t deadline_us) override {
    if (deadline_us > now_) now_ = deadline_us;
  }
  void advance(uint64_t us) { now_ += us; }

 private:
  uint64_t now_ = 0;
};

class RealClock : public Clock {
 public:
  // A read of the host's clock costs about as much as a kernel call (tens
  // of nanoseconds, more in a browser), and a fill passes a safe point
  // every few dozen: safe points read it once in SAFE_POINTS_PER_READ, so a
  // tick comes at most that many safe points (microseconds) late. Every
  // other read, and the first safe point after the PC waited, is fresh.
  static constexpr int SAFE_POINTS_PER_READ = 64;

  RealClock() : start_(std::chrono::steady_clock::now()) {}
  uint64_t now_us() const override {
    last_read_us_ = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count());
    safe_points_since_read_ = 0;
    return last_read_us_;
  }
  uint64_t charge_safe_point() override {
    if (++safe_points_since_read_ >= SAFE_POINTS_PER_READ) return now_us();
    return last_read_us_;
  }
  void after_idle() override { safe_points_since_read_ = SAFE_POINTS_PER_READ; }
  // Real time cannot be skipped: the host sleeps instead.
  void skip_to(uint64_t) override {}

 private:
  std::chrono::steady_clock::time_point start_;
  mutable uint64_t last_read_us_ = 0;
  mutable int safe_points_since_read_ = SAFE_POINTS_PER_READ;
};

}  // namespace pc
