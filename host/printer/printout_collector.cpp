// SPDX-License-Identifier: MIT
#include "host/printer/printout_collector.h"

#include <algorithm>

namespace host {

namespace {

constexpr uint8_t FF = 0x0C;

}  // namespace

PrintoutCollector::PrintoutCollector(printer::Model model)
    : printer_(model, [this](printer::Sheet&& s) {
        if (!tearing_) sheets_.push_back({++sheets_out_, std::move(s)});
      }) {}

void PrintoutCollector::feed(uint8_t byte) {
  if (boundary_.feed(printer_, byte)) end_printout();
}

void PrintoutCollector::settle() {
  if (!boundary_.waited()) return;
  tear_off();
  end_printout();
}

void PrintoutCollector::finish() {
  if (!boundary_.open()) return;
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
  Printout p{std::move(sheets_)};
  sheets_.clear();
  const bool inked =
      std::any_of(p.sheets.begin(), p.sheets.end(), [](const NumberedSheet& s) { return !s.sheet.empty(); });
  if (inked) ended_.push_back(std::move(p));
}

}  // namespace host
