#pragma once
// The printer on LPT1: a status (ready, off-line, out of paper) and a sink
// that receives every byte printed while it is ready.

#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

enum class PrinterStatus { Ready, OffLine, OutOfPaper };

class Printer {
 public:
  using Sink = std::function<void(uint8_t)>;

  void set_status(PrinterStatus s) { status_ = s; }
  PrinterStatus status() const { return status_; }
  void set_sink(Sink sink) { sink_ = std::move(sink); }

  // Returns false (and drops the byte) unless the printer is ready.
  bool print(uint8_t byte) {
    if (status_ != PrinterStatus::Ready) return false;
    bytes_.push_back(byte);
    if (sink_) sink_(byte);
    return true;
  }
  // Every byte printed since power-on, for tests and the preview of a stream.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  PrinterStatus status_ = PrinterStatus::Ready;
  Sink sink_;
  std::vector<uint8_t> bytes_;
};

}  // namespace pc
