// SPDX-License-Identifier: MIT
#include "host/printer/printout_printer.h"

#include "host/printer/printout_collector.h"
#include "host/printer/printout_sender.h"

namespace host {

namespace {

// Joins the collector, which cuts bytes into printouts on the PC's thread, to the sender, which
// draws and sends them on its own. After a byte, a wait or the close, ended printouts are handed
// over at once. The sender's reports come back only in settle(), flush() and close(), so the notes
// run on the PC's thread.
class PrintoutPrinter final : public PrinterFile {
 public:
  // The base class is initialized first, so folder() is read before the destination is moved into
  // sender_.
  PrintoutPrinter(std::unique_ptr<PrintoutDestination> destination, printer::Model model, FailureNote note)
      : PrinterFile(destination->folder(), std::move(note)), collector_(model), sender_(std::move(destination)) {}

  bool take(uint8_t byte) override {
    collector_.feed(byte);
    hand_over();
    // Bytes are taken even while the destination is in trouble; the program learns of that through
    // ready().
    return true;
  }

  bool ready() override {
    if (sender_.usable()) return true;
    // Only asks for a look; its result shows in a later status query.
    sender_.look_again();
    return false;
  }

  void settle() override {
    collector_.settle();
    hand_over();
    deliver(sender_.collect());
  }

  void flush() override { deliver(sender_.drain()); }

  std::string close() override {
    // Must come before the hand-over and the drain, or the printout under way would not be sent.
    collector_.finish();
    hand_over();
    deliver(sender_.drain());
    return {};
  }

 private:
  void hand_over() {
    for (Printout& p : collector_.take()) sender_.send(std::move(p));
  }

  void deliver(const SenderReport& report) {
    for (const std::string& line : report.said) said(line);
    for (const std::string& line : report.failures) note(line);
  }

  PrintoutCollector collector_;
  PrintoutSender sender_;
};

}  // namespace

std::unique_ptr<PrinterFile> open_printout_printer(std::unique_ptr<PrintoutDestination> destination,
                                                   printer::Model model, PrinterFile::FailureNote note) {
  return std::make_unique<PrintoutPrinter>(std::move(destination), model, std::move(note));
}

}  // namespace host
