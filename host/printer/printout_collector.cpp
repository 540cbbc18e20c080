// SPDX-License-Identifier: MIT
#include "host/printer/printout_collector.h"

#include <algorithm>

namespace host {

namespace {

constexpr uint8_t FF = 0x0C;

}  // namespace

PrintoutCollector::PrintoutCollector(printer::Model model)
    : printer_(model, [this](printer::Sheet&& s) {
        if (!tearing_) sheets_.push_back(std::move(s));
      }) {}

// A form feed ends a sheet when one came out and the head is at the top of
// form; the byte 0Ch as a parameter of a paper feed (ESC "J") that passed
// a perforation leaves the head below it.
void PrintoutCollector::feed(uint8_t byte) {
  const uint64_t before = printer_.counts().sheets;
  printer_.feed(byte);
  printing_ = true;
  printed_since_wait_ = true;
  if (byte == FF && printer_.counts().sheets > before && printer_.head_y() == 0 && printer_.head_x() == 0)
    end_printout();
}

void PrintoutCollector::settle() {
  if (printing_ && !printed_since_wait_) {
    tear_off();
    end_printout();
  }
  printed_since_wait_ = false;
}

void PrintoutCollector::finish() {
  if (!printing_) return;
  tear_off();
  end_printout();
}

std::vector<Printout> PrintoutCollector::take() {
  std::vector<Printout> out = std::move(ended_);
  ended_.clear();
  return out;
}

// What was printed comes out (the sheet under the head, and the next when
// dots reached past the perforation); a form feed then takes the paper to
// a fresh top of form, feeding out the blank rest of the strip.
void PrintoutCollector::tear_off() {
  printer_.finish();
  tearing_ = true;
  printer_.feed(FF);
  tearing_ = false;
}

void PrintoutCollector::end_printout() {
  printing_ = false;
  std::vector<printer::Sheet> sheets = std::move(sheets_);
  sheets_.clear();
  const bool inked = std::any_of(sheets.begin(), sheets.end(), [](const printer::Sheet& s) { return !s.empty(); });
  if (inked) ended_.push_back({std::move(sheets), std::chrono::system_clock::now()});
}

}  // namespace host
