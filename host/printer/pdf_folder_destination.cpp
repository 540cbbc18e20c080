// SPDX-License-Identifier: MIT
#include "host/printer/printout_printer.h"

namespace host {

namespace {

// Each printout a PDF file in the folder, there to stay.
class PdfFolderDestination final : public PrintoutDestination {
 public:
  explicit PdfFolderDestination(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Nothing is checked here; a folder that cannot be written shows up when the sender creates the
  // PDF in it.
  std::optional<std::string> trouble() override { return std::nullopt; }
  std::filesystem::path folder() const override { return folder_; }
  // The sender has already written the PDF into this folder, so there is nothing left to move and
  // only the line for the user is made.
  std::string send(const std::filesystem::path& pdf, const std::string&) override {
    return "printout written to " + pdf.string();
  }
  // Stops the sender from deleting the PDF after send().
  bool keeps_sent() const override { return true; }

 private:
  std::filesystem::path folder_;
};

}  // namespace

std::unique_ptr<PrintoutDestination> pdf_folder_destination(std::filesystem::path folder) {
  return std::make_unique<PdfFolderDestination>(std::move(folder));
}

}  // namespace host
