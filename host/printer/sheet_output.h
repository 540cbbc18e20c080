// SPDX-License-Identifier: MIT
#pragma once
// Where the sheets of a printer file go: a PDF of them all, or one PNG per
// sheet. An output is used by one thread at a time (the render worker's);
// it draws every sheet that came out of the printer once, and the sheets
// still in the printer once for each state they are shown in.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "host/printer/numbered_sheet.h"

namespace host {

class SheetOutput {
 public:
  virtual ~SheetOutput() = default;
  // A sheet out of the printer, numbered one after the last; the next
  // write() puts it on disk.
  virtual void add(const NumberedSheet& sheet) = 0;
  // Puts on disk what is not there yet, with the sheets still in the
  // printer (those not yet added) shown as they stand. Returns the numbers
  // of the sheets drawn since the last write that are now on disk (a sheet
  // that comes out as it was shown is not drawn again, nor named again);
  // throws printer::OutputError, after which the next write tries again.
  virtual std::vector<size_t> write(std::span<const NumberedSheet> in_printer) = 0;
  // What the user should hear of at the end of the session (pictures an
  // earlier run left), or nothing.
  virtual std::string remark() const { return {}; }
  // The file sheet `number` is written to.
  virtual std::filesystem::path file_of(size_t number) const = 0;
};

// The file is written once now, so that one that cannot be is found before
// the session starts (printer::OutputError).
std::unique_ptr<SheetOutput> pdf_sheet_output(const std::filesystem::path& file);
std::unique_ptr<SheetOutput> png_sheet_output(const std::filesystem::path& file);

}  // namespace host
