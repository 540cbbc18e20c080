// SPDX-License-Identifier: MIT
#pragma once
// Where whole printouts go, each as a PDF of its sheets: a print queue
// (host/printer/cups_destination.h) or a folder of PDF files. A
// destination is used by one thread at a time, the printout sender's.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace host {

// The destination did not take the printout: why, in a few words.
class PrintoutRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PrintoutDestination {
 public:
  virtual ~PrintoutDestination() = default;
  // Why printouts cannot be sent now (no server, a stopped queue), or
  // nothing when they can.
  virtual std::optional<std::string> trouble() = 0;
  // The folder a printout's PDF is written to before it is sent.
  virtual std::filesystem::path folder() const = 0;
  // Sends the printout's PDF, `pdf`, titled `title`; returns what the user
  // is told ("printout sent to ..."). Throws PrintoutRefused, also for the
  // trouble it finds first.
  virtual std::string send(const std::filesystem::path& pdf, const std::string& title) = 0;
  // Whether the PDF stays once sent: a folder of PDFs keeps it, a queue
  // has taken a copy.
  virtual bool keeps_sent() const = 0;
};

}  // namespace host
