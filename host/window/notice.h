// SPDX-License-Identifier: MIT
#pragma once
// What the window has just done, said for a few seconds: the latest notice
// replaces the one before. Times are passed in, so it can be tested
// without a clock.

#include <chrono>
#include <string>

namespace host {

class Notice {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration SHOWN_FOR = std::chrono::seconds(5);

  void show(std::string text, Clock::time_point now) {
    text_ = std::move(text);
    until_ = now + SHOWN_FOR;
  }
  // True once, when a notice shown has had its time; it is gone then.
  bool expire(Clock::time_point now) {
    if (text_.empty() || now < until_) return false;
    text_.clear();
    return true;
  }
  // The notice being shown; empty when none is.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  Clock::time_point until_{};
};

}  // namespace host
