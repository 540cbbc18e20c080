// SPDX-License-Identifier: MIT
#include "host/printer/printer_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/printer/raw_printer_file.h"
#include "host/printer/sheet_printer_file.h"

namespace host {

namespace {

// Picks the printer output from the file's extension, compared in lower case, so OUT.PDF gives a
// PDF as out.pdf does. Tolower is undefined for negative char values, hence the unsigned char
// parameter.
std::string lower_extension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

}  // namespace

std::unique_ptr<PrinterFile> open_printer_file(const std::filesystem::path& file,
                                               printer::Model model, PrinterFile::FailureNote note) {
  const std::string ext = lower_extension(file);
  if (ext == ".pdf") return open_sheet_printer_file(file, SheetFormat::Pdf, model, std::move(note));
  if (ext == ".png") return open_sheet_printer_file(file, SheetFormat::Png, model, std::move(note));
  // Also taken when there is no extension, as for a file named just ".pdf", whose leading dot
  // starts no extension.
  return std::make_unique<RawPrinterFile>(file, std::move(note));
}

}  // namespace host
