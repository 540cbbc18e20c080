// SPDX-License-Identifier: MIT
#pragma once
// LPT1's output to a host file, chosen by the file's extension:
//
//   FILE.pdf   the printed sheets, one PDF page each
//   FILE.png   one PNG per sheet: FILE-1.png, FILE-2.png, ...
//   other      the raw bytes, as the printer received them
//
// The raw bytes are written whenever the PC waits. Sheets are drawn once,
// off the PC's thread (host/printer/render_worker.h): each as it comes out
// of the printer, and the sheet still in it once the printer has been
// quiet for a wait of the PC (so a label printout shows before the form
// feed); the PDF on disk is complete after every write. A write that fails
// (a full disk) is said once, in one line; the printer then reports an
// error to the program and refuses bytes, nothing taken is dropped, and
// each status query tries to write again. Everything is written a last
// time when the session ends.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "pc/devices/printer.h"
#include "printer/model.h"

namespace host {

class PrinterFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A sheet that reached the disk: "sheet N of FILE written". It may be the
// sheet still in the printer, written as it stands; it is then written
// again when it changes.
struct SheetWritten {
  size_t sheet = 0;  // from 1
  std::filesystem::path file;
};

class PrinterFile : public pc::PrinterOutput {
 public:
  using FailureNote = std::function<void(const std::string& line)>;
  using SheetNotice = std::function<void(const SheetWritten&)>;
  using Notice = std::function<void(const std::string& line)>;

  // Waits until everything printed so far is on disk, the sheet still in
  // the printer as it stands (for a screenshot of the session, or a test).
  virtual void flush() {}
  // The end of the session: everything is written, or PrinterFileError.
  // Returns one line the user should see (sheet pictures an earlier, longer
  // run left beside the new ones), or an empty string.
  virtual std::string close() = 0;
  // Told of every sheet written, on the PC's thread (while it waits, and
  // at the end), never while a program runs between two waits.
  void on_sheet_written(SheetNotice notice) { sheet_notice_ = std::move(notice); }
  // Told, in the same way, of every printout sent whole ("printout sent
  // to ..."), by the outputs that take whole printouts.
  void on_printout_sent(Notice notice) { sent_notice_ = std::move(notice); }

 protected:
  PrinterFile(std::filesystem::path file, FailureNote note) : file_(std::move(file)), note_(std::move(note)) {}
  const std::filesystem::path& file() const { return file_; }
  void note(const std::string& line) const {
    if (note_) note_(line);
  }
  void notice(const SheetWritten& written) const {
    if (sheet_notice_) sheet_notice_(written);
  }
  void said(const std::string& line) const {
    if (sent_notice_) sent_notice_(line);
  }

 private:
  std::filesystem::path file_;
  FailureNote note_;
  SheetNotice sheet_notice_;
  Notice sent_notice_;
};

// Creates the file at once (empty for raw bytes, one blank page for a PDF),
// so that a file that cannot be written is found before the session starts
// (PrinterFileError).
std::unique_ptr<PrinterFile> open_printer_file(const std::filesystem::path& file,
                                               printer::Model model, PrinterFile::FailureNote note);

}  // namespace host
