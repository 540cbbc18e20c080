// SPDX-License-Identifier: MIT
#pragma once
// LPT1's output to a host file, chosen by the file's extension:
//
//   FILE.pdf   the printed sheets, one PDF page each
//   FILE.png   one PNG per sheet: FILE-1.png, FILE-2.png, ...
//   other      the raw bytes, as the printer received them
//
// The file is brought up to date whenever the PC waits (the sheet still in
// the printer included), so it can be looked at while the session runs, and
// written a last time when the session ends. A write that fails (a full
// disk) is said once, in one line; the printer then reports an error to the
// program and refuses bytes, nothing taken is dropped, and each status query
// tries to write again.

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

class PrinterFile : public pc::PrinterOutput {
 public:
  using FailureNote = std::function<void(const std::string& line)>;

  bool take(uint8_t byte) final;
  bool ready() final;
  void settle() final;
  // The end of the session: everything is written, or PrinterFileError.
  void close();

 protected:
  PrinterFile(std::filesystem::path file, FailureNote note)
      : file_(std::move(file)), note_(std::move(note)) {}
  const std::filesystem::path& file() const { return file_; }

  virtual void keep(uint8_t byte) = 0;
  // Writes what is kept; throws std::runtime_error when it cannot.
  virtual void write() = 0;
  // The stream is over: the sheet in the printer comes out.
  virtual void end_of_stream() {}

 private:
  bool attempt();

  std::filesystem::path file_;
  FailureNote note_;
  bool dirty_ = false;
  bool failed_ = false;
};

// Creates (or empties) the file at once, so that a file that cannot be
// written is found before the session starts (PrinterFileError).
std::unique_ptr<PrinterFile> open_printer_file(const std::filesystem::path& file,
                                               printer::Model model, PrinterFile::FailureNote note);

}  // namespace host
