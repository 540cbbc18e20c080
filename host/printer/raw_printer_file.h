// SPDX-License-Identifier: MIT
#pragma once
// The raw bytes LPT1 received, appended to the file whenever the PC waits.

#include <cstdint>
#include <vector>

#include "host/printer/printer_file.h"
#include "picture/c_file.h"

namespace host {

class RawPrinterFile final : public PrinterFile {
 public:
  RawPrinterFile(const std::filesystem::path& file, FailureNote note);

  bool take(uint8_t byte) override;
  bool ready() override { return !failed_ || attempt(); }
  // A failed output is tried again only when the program asks for the status.
  void settle() override {
    if (!failed_) attempt();
  }
  void flush() override { attempt(); }
  std::string close() override;

 private:
  // Writes what is kept; false (and said once) when it cannot.
  bool attempt();
  void write();

  picture::CFile out_;
  std::vector<uint8_t> pending_;
  bool failed_ = false;
};

}  // namespace host
