// SPDX-License-Identifier: MIT
#pragma once
// LPT1 printing whole printouts (host/printer/printout_collector.h) to a
// destination that takes them one by one: a CUPS queue, or a folder that
// gets a PDF per printout. The printer reports an error while the
// destination is in trouble or refused the last printout; the PC is
// never kept waiting for it: printouts are drawn and sent by a thread of
// their own, and a destination in trouble is looked at again, now and then,
// when the program asks for the printer's status.

#include <memory>

#include "host/printer/printer_file.h"
#include "host/printer/printout_destination.h"

namespace host {

std::unique_ptr<PrinterFile> open_printout_printer(std::unique_ptr<PrintoutDestination> destination,
                                                   printer::Model model, PrinterFile::FailureNote note);

std::unique_ptr<PrintoutDestination> pdf_folder_destination(std::filesystem::path folder);

}  // namespace host
