// SPDX-License-Identifier: MIT
#pragma once
// LPT1 printing onto sheets: the bytes go to the printer emulator on the
// PC's thread; the sheets it gives out are drawn and written by a render
// worker. The sheet still in the printer is handed over (a copy) once a
// printout has ended or paused (host/printer/job_boundary.h), and only
// when it changed.

#include <memory>

#include "host/printer/printer_file.h"

namespace host {

enum class SheetFormat { Pdf, Png };

std::unique_ptr<PrinterFile> open_sheet_printer_file(const std::filesystem::path& file, SheetFormat format,
                                                     printer::Model model, PrinterFile::FailureNote note);

}  // namespace host
