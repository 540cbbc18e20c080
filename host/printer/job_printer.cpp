// SPDX-License-Identifier: MIT
#include "host/printer/job_printer.h"

#include <algorithm>

namespace host {

// Cuts the printer's output into printouts. Bytes pass through the boundary rule into the printer,
// whose callback numbers each sheet that comes out and keeps it in came_out_. When a printout
// ends, end() joins those sheets with the ones still in the printer and leaves out what given_
// shows an earlier printout had.
JobPrinter::JobPrinter(printer::Model model, PrintoutOut out)
    : out_(std::move(out)),
      printer_(model, [this](printer::Sheet&& s) { came_out_.push_back({++sheets_out_, std::move(s)}); }) {}

void JobPrinter::feed(uint8_t byte) {
  if (boundary_.feed(printer_, byte)) end();
}

void JobPrinter::waited() {
  if (boundary_.waited()) end();
}

void JobPrinter::finish() {
  // Runs first, so that the sheets it brings out reach came_out_ before end() gathers them.
  printer_.finish();
  end();
}

bool JobPrinter::given_before(size_t number, const printer::Sheet& sheet) const {
  return std::any_of(given_.begin(), given_.end(),
                     [&](const Given& g) { return g.number == number && g.strikes == sheet.strikes.size(); });
}

void JobPrinter::end() {
  Printout p;
  for (NumberedSheet& s : came_out_)
    if (!given_before(s.number, s.sheet)) p.sheets.push_back(std::move(s));
  came_out_.clear();

  // With 3 sheets out, the sheet under the head is number 4 and the one after it 5.
  const size_t here = sheets_out_ + 1;
  const printer::Sheet* in_printer[] = {&printer_.current_sheet(), &printer_.next_sheet()};
  for (size_t i = 0; i < 2; ++i)
    if (!in_printer[i]->empty() && !given_before(here + i, *in_printer[i]))
      p.sheets.push_back({here + i, *in_printer[i]});

  // What came out is done with; the sheets in the printer are remembered as
  // this printout has them.
  std::erase_if(given_, [&](const Given& g) {
    // A sheet given at 500 strikes and now at 900 loses its old record here and gets a new one
    // below; an unchanged sheet still in the printer keeps its record.
    return g.number < here || std::any_of(p.sheets.begin(), p.sheets.end(),
                                          [&](const NumberedSheet& s) { return s.number == g.number; });
  });
  for (const NumberedSheet& s : p.sheets)
    if (s.number >= here) given_.push_back({s.number, s.sheet.strikes.size()});

  const bool inked =
      std::any_of(p.sheets.begin(), p.sheets.end(), [](const NumberedSheet& s) { return !s.sheet.empty(); });
  if (inked && out_) out_(std::move(p));
}

}  // namespace host
