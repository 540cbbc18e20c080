// SPDX-License-Identifier: MIT
#pragma once
// The thread that draws and writes the sheets of a printer file, so that
// the PC (and the window it answers) runs on while they are rendered. The
// PC's thread hands over each sheet that comes out of the printer, and now
// and then a copy of the sheets still in it; the worker takes all that is
// waiting at once, draws each sheet, writes the output, and reports which
// sheets reached the disk or why the write failed. Reports are collected
// on the PC's thread. The worker is joined when the object goes.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/printer/sheet_output.h"

namespace host {

struct RenderReport {
  std::vector<size_t> written;         // sheet numbers, in order
  std::optional<std::string> failure;  // the last write failed: why
};

class RenderWorker {
 public:
  // Sheets out of the printer that may wait for the worker; one more makes
  // the PC wait, so that memory does not grow when it prints faster than
  // the sheets are drawn.
  static constexpr size_t MAX_WAITING = 4;

  explicit RenderWorker(std::unique_ptr<SheetOutput> output);
  ~RenderWorker();
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  void finished(NumberedSheet sheet);
  // The sheets in the printer now; replaces a copy not yet taken.
  void in_printer(std::vector<NumberedSheet> sheets);
  // What happened since the last report; does not wait.
  RenderReport collect();
  // Waits until all that was handed over has been written (or has failed).
  RenderReport drain();
  // Writes again after a failure and waits for the outcome.
  RenderReport retry();

  const SheetOutput& output() const { return *output_; }

 private:
  void run();
  bool has_work() const { return !waiting_.empty() || shown_ || retry_; }
  RenderReport take_report();

  std::unique_ptr<SheetOutput> output_;
  std::mutex mutex_;
  std::condition_variable work_;  // to the worker: something to do
  std::condition_variable done_;  // to the PC: the worker took or finished work
  std::deque<NumberedSheet> waiting_;
  std::optional<std::vector<NumberedSheet>> shown_;
  bool retry_ = false;
  bool busy_ = false;
  bool stop_ = false;
  RenderReport report_;
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace host
