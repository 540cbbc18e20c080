// SPDX-License-Identifier: MIT
#include "host/printer/sheet_printer_file.h"

#include "host/printer/job_boundary.h"
#include "host/printer/render_worker.h"
#include "printer/dot_matrix.h"
#include "printer/render.h"

namespace host {

namespace {

// "cannot write FILE (reason)" from the renderers, said as the launcher
// says it of every printer file.
std::string printer_file_failure(const std::filesystem::path& file, const std::string& failure) {
  const std::string prefix = "cannot write ";
  // A text that starts with the prefix keeps its own file name: "cannot write a.pdf (disk full)"
  // becomes "cannot write the printer file a.pdf (disk full)". Any other text gets the file's name
  // and goes into the brackets whole.
  if (failure.rfind(prefix, 0) == 0) return "cannot write the printer file " + failure.substr(prefix.size());
  return "cannot write the printer file " + file.string() + " (" + failure + ")";
}

class SheetPrinterFile final : public PrinterFile {
 public:
  // The printer's callback numbers each sheet as it comes out, from 1, and hands it to the worker.
  SheetPrinterFile(const std::filesystem::path& file, std::unique_ptr<SheetOutput> output, printer::Model model,
                   FailureNote note)
      : PrinterFile(file, std::move(note)),
        worker_(std::move(output)),
        printer_(model, [this](printer::Sheet&& s) { worker_.finished({++sheets_out_, std::move(s)}); }) {}

  bool take(uint8_t byte) override {
    // failed_ changes only in deliver(), so bytes are still taken after a write has failed on the
    // worker's thread, until the next report is delivered.
    if (failed_) return false;
    boundary_.feed(printer_, byte);
    return true;
  }

  bool ready() override {
    // The retry waits for its outcome, and deliver() then sets failed_ anew, so the answer is that
    // of the write just tried.
    if (failed_) deliver(worker_.retry());
    return !failed_;
  }

  void settle() override {
    // The report comes first so that failed_ is up to date when the lines below decide whether to
    // show the sheet.
    deliver(worker_.collect());
    if (boundary_.waited()) show_due_ = true;
    if (show_due_ && !failed_) {
      show_in_printer();
      show_due_ = false;
    }
  }

  void flush() override {
    // The sheet in the printer is handed over before the wait, so that the drain covers it too.
    show_in_printer();
    deliver(worker_.drain());
  }

  std::string close() override {
    // Finishing comes before draining, so that a sheet the printer gives out here is still written
    // and reported.
    printer_.finish();
    deliver(worker_.drain());
    if (failed_) throw PrinterFileError(failure_);
    return worker_.output().remark();
  }

 private:
  // A copy of what the printer holds, if it changed since the last one:
  // the sheet under the head, and the next when dots reached past the
  // perforation.
  void show_in_printer() {
    const printer::Sheet& here = printer_.current_sheet();
    const printer::Sheet& next = printer_.next_sheet();
    const size_t number = sheets_out_ + 1;
    // Sheet number and strike count together tell whether anything changed, as a sheet only gains
    // strikes. With 2 sheets out, 40 strikes here and 3 on the next, the pair is 3 and 43.
    const size_t strikes = here.strikes.size() + next.strikes.size();
    if (here.empty() && next.empty()) return;
    if (number == shown_number_ && strikes == shown_strikes_) return;
    shown_number_ = number;
    shown_strikes_ = strikes;
    std::vector<NumberedSheet> sheets{{number, here}};
    if (!next.empty()) sheets.push_back({number + 1, next});
    worker_.in_printer(std::move(sheets));
  }

  void deliver(const RenderReport& report) {
    for (size_t n : report.written) notice({n, worker_.output().file_of(n)});
    if (report.failure) {
      const std::string line = printer_file_failure(file(), *report.failure);
      // The note is given only when output goes from working to failing; repeated failures just
      // replace failure_, which close() throws.
      if (!failed_) note(line);
      failure_ = line;
    }
    failed_ = report.failure.has_value();
  }

  // Declared before the printer and so destroyed after it: the printer's callback refers to the
  // worker.
  RenderWorker worker_;
  printer::DotMatrixPrinter printer_;
  size_t sheets_out_ = 0;
  JobBoundary boundary_;
  bool show_due_ = false;  // a printout ended while the output was failing
  size_t shown_number_ = 0, shown_strikes_ = 0;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterFile> open_sheet_printer_file(const std::filesystem::path& file, SheetFormat format,
                                                     printer::Model model, PrinterFile::FailureNote note) {
  std::unique_ptr<SheetOutput> output;
  try {
    // Making the output already tries the disk, so a file that cannot be written is reported here,
    // before any byte is printed.
    output = format == SheetFormat::Pdf ? pdf_sheet_output(file) : png_sheet_output(file);
  } catch (const printer::OutputError& e) {
    throw PrinterFileError(printer_file_failure(file, e.what()));
  }
  return std::make_unique<SheetPrinterFile>(file, std::move(output), model, std::move(note));
}

}  // namespace host
