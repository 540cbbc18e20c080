// SPDX-License-Identifier: MIT
#include "host/printer/printer_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "picture/c_file.h"
#include "printer/dot_matrix.h"
#include "printer/render.h"

namespace host {

namespace {

using File = picture::CFile;

std::string lower_extension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

std::string reason(const std::string& what) {
  return errno ? what + " (" + std::strerror(errno) + ")" : what;
}

// Writes through a file beside the target and renames it into place, so a
// failed write leaves the last good file as it was.
template <class Write>
void replace_file(const std::filesystem::path& file, Write write) {
  std::filesystem::path part = file;
  part += ".part";
  try {
    errno = 0;
    write(part);
    std::filesystem::rename(part, file);
  } catch (const std::exception&) {
    const int cause = errno;
    std::error_code ec;
    std::filesystem::remove(part, ec);
    errno = cause;
    throw std::runtime_error(reason("cannot write the printer file " + file.string()));
  }
}

// The raw bytes, written unbuffered so that a short write says exactly
// what is still to be written.
class RawPrinterFile final : public PrinterFile {
 public:
  RawPrinterFile(const std::filesystem::path& file, FailureNote note)
      : PrinterFile(file, std::move(note)), out_(std::fopen(file.c_str(), "wb")) {
    if (!out_) throw PrinterFileError(reason("cannot write the printer file " + file.string()));
    std::setvbuf(out_.get(), nullptr, _IONBF, 0);
  }

 private:
  void keep(uint8_t byte) override { pending_.push_back(byte); }
  void write() override {
    if (pending_.empty()) return;  // nothing printed since the last write
    errno = 0;
    const size_t done = std::fwrite(pending_.data(), 1, pending_.size(), out_.get());
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(done));
    if (!pending_.empty())
      throw std::runtime_error(reason("cannot write the printer file " + file().string()));
  }

  File out_;
  std::vector<uint8_t> pending_;
};

// Sheets rendered by the printer emulator.
class SheetPrinterFile : public PrinterFile {
 protected:
  SheetPrinterFile(const std::filesystem::path& file, printer::Model model, FailureNote note)
      : PrinterFile(file, std::move(note)),
        printer_(model, [this](printer::Sheet&& s) { sheets_.push_back(std::move(s)); }) {
    File f(std::fopen(file.c_str(), "wb"));
    if (!f) throw PrinterFileError(reason("cannot write the printer file " + file.string()));
  }

  // The sheets out of the printer, and the one still in it.
  std::vector<printer::Sheet> sheets_with_current() const {
    std::vector<printer::Sheet> all = sheets_;
    if (printer_.sheet_printed()) all.push_back(printer_.current_sheet());
    return all;
  }

  std::vector<printer::Sheet> sheets_;

 private:
  void keep(uint8_t byte) override { printer_.feed(byte); }
  void end_of_stream() override { printer_.finish(); }

  printer::DotMatrixPrinter printer_;
};

class PdfPrinterFile final : public SheetPrinterFile {
 public:
  PdfPrinterFile(const std::filesystem::path& file, printer::Model model, FailureNote note)
      : SheetPrinterFile(file, model, std::move(note)) {}

 private:
  void write() override {
    const auto sheets = sheets_with_current();
    replace_file(file(), [&](const std::filesystem::path& to) { printer::write_pdf(to, sheets); });
  }
};

class PngPrinterFiles final : public SheetPrinterFile {
 public:
  PngPrinterFiles(const std::filesystem::path& file, printer::Model model, FailureNote note)
      : SheetPrinterFile(file, model, std::move(note)) {
    std::filesystem::remove(file);  // the sheets have names of their own
  }

 private:
  // Sheets out of the printer are written once; the one in it every time.
  void write() override {
    const auto sheets = sheets_with_current();
    for (size_t i = written_; i < sheets.size(); ++i) {
      replace_file(printer::sheet_png_file(file(), i + 1), [&](const std::filesystem::path& to) {
        printer::write_png(to, sheets[i]);
      });
      if (i < sheets_.size()) written_ = i + 1;
    }
  }

  size_t written_ = 0;
};

}  // namespace

bool PrinterFile::take(uint8_t byte) {
  if (failed_) return false;
  keep(byte);
  dirty_ = true;
  return true;
}

bool PrinterFile::ready() { return !failed_ || attempt(); }

// A failed output is tried again only when the program asks for the status.
void PrinterFile::settle() {
  if (dirty_ && !failed_) attempt();
}

bool PrinterFile::attempt() {
  try {
    write();
  } catch (const std::exception& e) {
    if (!failed_ && note_) note_(e.what());
    failed_ = true;
    return false;
  }
  dirty_ = false;
  failed_ = false;
  return true;
}

void PrinterFile::close() {
  end_of_stream();
  try {
    write();
  } catch (const std::exception& e) {
    throw PrinterFileError(e.what());
  }
}

std::unique_ptr<PrinterFile> open_printer_file(const std::filesystem::path& file,
                                               printer::Model model, PrinterFile::FailureNote note) {
  errno = 0;
  const std::string ext = lower_extension(file);
  if (ext == ".pdf") return std::make_unique<PdfPrinterFile>(file, model, std::move(note));
  if (ext == ".png") return std::make_unique<PngPrinterFiles>(file, model, std::move(note));
  return std::make_unique<RawPrinterFile>(file, std::move(note));
}

}  // namespace host
