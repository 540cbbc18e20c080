// SPDX-License-Identifier: MIT
#pragma once
// The printer on LPT1: a status (ready, off-line, out of paper) and an
// output that keeps every byte printed while it is ready: a file, a
// rendering printer, a test's recorder.
//
// An output that cannot write (a full disk) makes the printer report an
// I/O error, as a printer that failed would: the program learns that its
// bytes are not being kept instead of printing into nowhere. The output
// keeps what it could not write and tries again when asked for the status.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

enum class PrinterStatus { Ready, OffLine, OutOfPaper, Failed };

class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  // Keeps one byte; false when the output has failed and keeps nothing more.
  virtual bool take(uint8_t byte) = 0;
  // Whether bytes can be kept; an output that failed tries to write what
  // it holds again first.
  virtual bool ready() = 0;
  // The PC waits: what was taken is written out (cheap when nothing was).
  virtual void settle() {}
};

class Printer {
 public:
  // The printed bytes kept (see bytes()): all of them up to twice this
  // many, then the latest, at least this many; a long session of printouts
  // does not grow the host's memory without end.
  static constexpr size_t KEPT_BYTES = size_t(4) << 20;

  void set_status(PrinterStatus s) { status_ = s; }
  // The status set, or Failed while the output cannot write.
  PrinterStatus status() {
    if (status_ == PrinterStatus::Ready && output_ && !output_->ready()) return PrinterStatus::Failed;
    return status_;
  }
  // Not owned; must outlive the printer's use.
  void set_output(PrinterOutput* output) { output_ = output; }

  // What a byte sent to the printer met: the status, and whether the byte
  // was taken (never unless the printer is ready; its output may still
  // refuse it).
  struct Sent {
    PrinterStatus status;
    bool taken;
  };
  Sent send(uint8_t byte) {
    const PrinterStatus now = status();
    if (now != PrinterStatus::Ready || (output_ && !output_->take(byte))) return {now, false};
    keep(byte);
    return {now, true};
  }
  // Returns false (and the byte is not taken) unless the printer is ready.
  bool print(uint8_t byte) { return send(byte).taken; }
  void settle() {
    if (output_) output_->settle();
  }
  // The bytes printed since power-on, for tests (of a long session, the
  // latest KEPT_BYTES or more).
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void keep(uint8_t byte) {
    if (bytes_.size() == 2 * KEPT_BYTES) bytes_.erase(bytes_.begin(), bytes_.begin() + KEPT_BYTES);
    bytes_.push_back(byte);
  }

  PrinterStatus status_ = PrinterStatus::Ready;
  PrinterOutput* output_ = nullptr;
  std::vector<uint8_t> bytes_;
};

}  // namespace pc
