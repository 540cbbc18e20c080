// SPDX-License-Identifier: MIT
#pragma once
// The printer emulator's output cut into printouts (host/printer/job_boundary.h):
// each printout has the sheets it printed on, those that came out as they
// came out and those still in the printer as they stand when it ends.
//
// The paper is fan-fold: a sheet a printout leaves in the printer (a screen
// print fills a third of one) is where the next printout starts, which then
// has that sheet again with what both printed on it. A sheet that comes out
// unchanged since an earlier printout had it is not given again, and a
// printout with no ink on any of its sheets (a form feed of blank paper)
// is not given at all.

#include <cstdint>
#include <functional>
#include <vector>

#include "host/printer/job_boundary.h"
#include "host/printer/numbered_sheet.h"
#include "printer/dot_matrix.h"

namespace host {

struct Printout {
  std::vector<NumberedSheet> sheets;  // down the paper
};

class JobPrinter {
 public:
  using PrintoutOut = std::function<void(Printout&&)>;

  JobPrinter(printer::Model model, PrintoutOut out);

  void feed(uint8_t byte);
  // The PC waits.
  void waited();
  // The end of the session: the printout under way ends, and the sheets in
  // the printer come out.
  void finish();

  const printer::DotMatrixPrinter& printer() const { return printer_; }

 private:
  // A sheet in the printer as a printout had it: sheets only ever gain
  // strikes, so the same number and count of strikes is the same sheet.
  struct Given {
    size_t number = 0, strikes = 0;
  };

  void end();
  bool given_before(size_t number, const printer::Sheet& sheet) const;

  PrintoutOut out_;
  printer::DotMatrixPrinter printer_;
  JobBoundary boundary_;
  size_t sheets_out_ = 0;
  std::vector<NumberedSheet> came_out_;  // since the last printout
  std::vector<Given> given_;  // sheets in the printer, as the printouts had them
};

}  // namespace host
