// SPDX-License-Identifier: MIT
#pragma once
// LPT1's printouts, one at a time, for outputs that take whole printouts
// (a print queue, a folder of PDFs) rather than a strip of fan-fold paper.
// The bytes go to the printer emulator; a printout ends at a form feed
// that ends a sheet, or once the PC has sent its last byte and waits (a
// wait that follows another wait with no byte printed between, as for
// the sheet files). A printout is every sheet that came out while it ran
// and the sheet still in the printer, torn off, so the next printout
// starts at the top of a fresh sheet; the printer keeps its settings (line
// spacing) from one to the next. A printout that left no dot is none.

#include <chrono>
#include <cstdint>
#include <vector>

#include "printer/dot_matrix.h"

namespace host {

struct Printout {
  std::vector<printer::Sheet> sheets;
  std::chrono::system_clock::time_point ended;
};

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

  std::vector<printer::Sheet> sheets_;  // out of the printer, of the printout under way
  std::vector<Printout> ended_;
  bool printing_ = false;  // a printout is under way
  bool printed_since_wait_ = false;
  bool tearing_ = false;  // the blank sheet a tear-off feeds out is nobody's
  printer::DotMatrixPrinter printer_;
};

}  // namespace host
