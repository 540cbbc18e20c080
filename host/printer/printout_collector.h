// SPDX-License-Identifier: MIT
#pragma once
// LPT1's printouts for outputs that print each one on paper of its own (a
// print queue, a folder of PDFs), where the web page's JobPrinter keeps the
// fan-fold strip. A printout ends by the rule of host/printer/job_boundary.h;
// it is every sheet that came out while it ran and the sheet still in the
// printer, torn off, so the next printout starts at the top of a fresh
// sheet, and the printer keeps its settings (line spacing) from one to the
// next. A printout that left no dot is none.

#include <cstdint>
#include <vector>

#include "host/printer/job_boundary.h"
#include "host/printer/job_printer.h"
#include "printer/dot_matrix.h"

namespace host {

class PrintoutCollector {
 public:
  explicit PrintoutCollector(printer::Model model);

  void feed(uint8_t byte);
  // The PC waits.
  void settle();
  // The end of the session: what was printed is a printout too.
  void finish();
  // The printouts that ended since the last call, in order.
  std::vector<Printout> take();

 private:
  void tear_off();
  void end_printout();

  std::vector<NumberedSheet> sheets_;  // out of the printer, of the printout under way
  std::vector<Printout> ended_;
  size_t sheets_out_ = 0;
  bool tearing_ = false;  // the blank sheet a tear-off feeds out is nobody's
  JobBoundary boundary_;
  printer::DotMatrixPrinter printer_;
};

}  // namespace host
