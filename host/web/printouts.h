// SPDX-License-Identifier: MIT
#pragma once
// LPT1 in the page: the bytes go to the printer emulator (the model the
// page's address chose), cut into printouts by the rule every printer
// output follows (host/printer/job_printer.h); each finished printout goes
// to the page's list of printouts (web/printouts.js), which draws its
// sheets and makes its PDF.

#include <cstdint>

#include "host/printer/job_printer.h"
#include "pc/devices/printer.h"

namespace host::web {

class PagePrinter final : public pc::PrinterOutput {
 public:
  explicit PagePrinter(printer::Model model);

  bool take(uint8_t byte) override {
    printer_.feed(byte);
    return true;
  }
  bool ready() override { return true; }
  void settle() override { printer_.waited(); }
  // The PC has switched off: what it printed last goes to the list too.
  void finish() { printer_.finish(); }

 private:
  JobPrinter printer_;
};

}  // namespace host::web
