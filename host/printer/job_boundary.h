// SPDX-License-Identifier: MIT
#pragma once
// Where one printout ends, from what LPT1 sees: the rule that every printer
// output handing out whole printouts follows (the sheet shown as it stands
// in a PDF, the web page's list of printouts, a print job).
//
// The PC waits now and then while it prints (a job polls the keyboard after
// every pass, and a poll that keeps finding nothing waits), so one wait says
// nothing; a wait that follows another with no byte printed between says
// that the program has stopped sending: the printout has ended, or paused.
// A form feed that brings a sheet out ends the printout at once.

#include <cstdint>

#include "printer/dot_matrix.h"

namespace host {

class JobBoundary {
 public:
  // Feeds `byte` to `printer`. True when the printout ends with it.
  bool feed(printer::DotMatrixPrinter& printer, uint8_t byte) {
    const uint64_t form_feeds = printer.counts().form_feeds;
    printer.feed(byte);
    return printed(printer.counts().form_feeds != form_feeds);
  }
  // A byte went to the printer; `sheet_fed_out` when it was a form feed
  // that brought a sheet out. True when the printout ends with it.
  bool printed(bool sheet_fed_out) {
    printed_since_wait_ = true;
    open_ = !sheet_fed_out;
    return sheet_fed_out;
  }
  // The PC waits. True when the printout ends here.
  bool waited() {
    const bool ends = open_ && !printed_since_wait_;
    printed_since_wait_ = false;
    if (ends) open_ = false;
    return ends;
  }
  // Something was printed since the last printout ended.
  bool open() const { return open_; }

 private:
  bool open_ = false;
  bool printed_since_wait_ = false;
};

}  // namespace host
