// SPDX-License-Identifier: MIT
#include "host/printer/render_worker.h"

#include <exception>

namespace host {

// Draws and writes sheets on a thread of its own. Finished sheets queue in waiting_, while shown_
// holds just the latest state of the sheets in the printer. run() takes both under the lock, works
// on output_ without it, and leaves the result in report_ for collect(), drain() or retry().
RenderWorker::RenderWorker(std::unique_ptr<SheetOutput> output)
    : output_(std::move(output)), thread_([this] { run(); }) {}

RenderWorker::~RenderWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  thread_.join();
}

void RenderWorker::finished(NumberedSheet sheet) {
  std::unique_lock lock(mutex_);
  // Holds the caller back while MAX_WAITING sheets are queued, which bounds the memory they take;
  // run() wakes it after emptying the queue.
  done_.wait(lock, [this] { return waiting_.size() < MAX_WAITING; });
  waiting_.push_back(std::move(sheet));
  lock.unlock();
  work_.notify_one();
}

void RenderWorker::in_printer(std::vector<NumberedSheet> sheets) {
  {
    std::lock_guard lock(mutex_);
    // Replaces a state not yet drawn, so only the newest is written.
    shown_ = std::move(sheets);
  }
  work_.notify_one();
}

RenderReport RenderWorker::take_report() {
  RenderReport r = std::move(report_);
  report_ = RenderReport{};
  report_.failure = r.failure;  // stays until a write succeeds
  return r;
}

RenderReport RenderWorker::collect() {
  std::lock_guard lock(mutex_);
  return take_report();
}

RenderReport RenderWorker::drain() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy_ && waiting_.empty() && !shown_ && !retry_; });
  return take_report();
}

RenderReport RenderWorker::retry() {
  {
    std::lock_guard lock(mutex_);
    // Gives run() work even with no new sheet, so the output is written once more.
    retry_ = true;
  }
  work_.notify_one();
  return drain();
}

// Everything waiting is taken at once and written in one go; the sheets
// last seen in the printer are shown again with every later write, until
// they come out.
void RenderWorker::run() {
  std::vector<NumberedSheet> in_printer;
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stop_ || has_work(); });
    // A stop ends the thread only after the remaining work is written.
    if (!has_work()) return;
    std::deque<NumberedSheet> sheets = std::move(waiting_);
    waiting_.clear();
    // Without a new state, the last one is kept and written again.
    if (shown_) in_printer = std::move(*shown_);
    shown_.reset();
    retry_ = false;
    busy_ = true;
    lock.unlock();
    // The queue is empty now, so a caller held back in finished() can go on before the drawing is
    // done.
    done_.notify_all();

    std::vector<size_t> written;
    std::optional<std::string> failure;
    try {
      for (const NumberedSheet& s : sheets) output_->add(s);
      written = output_->write(in_printer);
    } catch (const std::exception& e) {
      failure = e.what();
    }

    lock.lock();
    report_.written.insert(report_.written.end(), written.begin(), written.end());
    // Set after each write, so a success clears an earlier failure.
    report_.failure = failure;
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace host
