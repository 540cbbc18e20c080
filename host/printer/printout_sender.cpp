// SPDX-License-Identifier: MIT
#include "host/printer/printout_sender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <system_error>

#include "printer/pdf_book.h"
#include "printer/render.h"

namespace host {

namespace {

// Sends printouts from a thread of its own. The PC's side queues printouts or asks for a look
// under mutex_ and wakes run(), which takes one piece of work at a time, lets go of the lock while
// it writes, sends or looks, and then stores the outcome in report_ and usable_. work_ wakes the
// sender, done_ those waiting for it. Printouts are sent in the order they were queued.
std::string local_time(std::chrono::system_clock::time_point when, const char* format) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, format, &tm));
}

// A name in `folder` that no file has, taken at once (created empty, never
// opened over an existing file) so that no other writer can have it too.
std::filesystem::path new_printout_file(const std::filesystem::path& folder, const std::string& stem) {
  std::filesystem::create_directories(folder);
  for (int n = 1;; ++n) {
    // Two printouts that end in the same second share a stem: the first gets STEM.pdf, the second
    // STEM-2.pdf.
    const std::filesystem::path file = folder / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".pdf");
    // O_EXCL makes the check and the creation one step, so of two writers trying the same name
    // only one gets it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return file;
    }
    // Only a taken name leads to the next number; another error, such as a full disk, would come
    // back for each name and loop forever.
    if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), file.string());
  }
}

}  // namespace

PrintoutSender::PrintoutSender(std::unique_ptr<PrintoutDestination> destination,
                               std::chrono::milliseconds look_interval)
    : destination_(std::move(destination)), look_interval_(look_interval), look_(true), thread_([this] { run(); }) {
  std::unique_lock lock(mutex_);
  // Waits for the first look, so usable() and the first report already reflect it when the
  // constructor returns.
  done_.wait(lock, [this] { return !busy_ && !look_; });
}

PrintoutSender::~PrintoutSender() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  // run() returns only when no work is left, so this waits for the printouts still queued.
  thread_.join();
}

void PrintoutSender::send(Printout printout) {
  {
    std::lock_guard lock(mutex_);
    // The time is taken now, not when the sender gets to it, so the file name and title tell when
    // the printout ended.
    waiting_.push_back({std::move(printout), std::chrono::system_clock::now()});
  }
  work_.notify_one();
}

void PrintoutSender::look_again() {
  {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // The interval counts from the end of the last look: with one second, a call 400 ms after it
    // does nothing. A look already asked for, or a sender at work, is not asked again.
    if (look_ || busy_ || now - last_look_ < look_interval_) return;
    look_ = true;
  }
  work_.notify_one();
}

SenderReport PrintoutSender::take_report() {
  SenderReport r = std::move(report_);
  report_ = SenderReport{};
  return r;
}

SenderReport PrintoutSender::collect() {
  std::lock_guard lock(mutex_);
  return take_report();
}

SenderReport PrintoutSender::drain() {
  std::unique_lock lock(mutex_);
  // Both parts are needed: the queue is already empty while the last printout is still being sent,
  // and only busy_ shows that.
  done_.wait(lock, [this] { return !busy_ && !has_work(); });
  return take_report();
}

// The lock is held while the sender looks for work and reports, never
// while it draws or sends.
void PrintoutSender::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stop_ || has_work(); });
    // Reached without work only when stopping; with work left, the loop goes on despite stop_.
    if (!has_work()) return;
    busy_ = true;
    // Printouts go before a look, which stays asked for until the queue is empty.
    if (!waiting_.empty()) {
      Waiting printout = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      deliver(printout);
    } else {
      // Cleared before the look starts; busy_ covers it from here on, so drain() still waits.
      look_ = false;
      lock.unlock();
      look();
    }
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
}

// The printout's PDF under a name of its own in the destination's folder.
std::filesystem::path PrintoutSender::write(const Waiting& printout) {
  const auto file = new_printout_file(destination_->folder(), local_time(printout.ended, "vellomatic-%Y-%m-%d-%H%M%S"));
  try {
    printer::PdfBook book;
    for (const NumberedSheet& s : printout.printout.sheets) book.add(s.sheet);
    book.write(file);
  } catch (...) {
    std::error_code ec;
    // The name was taken by an empty file, which must not stay behind as if it were a printout.
    // The error code overload keeps a failed removal from replacing the first exception.
    std::filesystem::remove(file, ec);
    throw;
  }
  return file;
}

void PrintoutSender::deliver(const Waiting& printout) {
  std::string said, failure;
  std::filesystem::path file;
  try {
    file = write(printout);
  } catch (const std::exception& e) {
    failure = std::string("cannot write the printout's PDF (") + e.what() + "); the printout is lost";
  }
  // Empty when the PDF could not be written, so there is nothing to send.
  if (!file.empty()) {
    try {
      said = destination_->send(file, local_time(printout.ended, "vellomatic %Y-%m-%d %H:%M:%S"));
      std::error_code ec;
      if (!destination_->keeps_sent()) std::filesystem::remove(file, ec);
    } catch (const std::exception& e) {
      failure = std::string(e.what()) + "; the printout is kept in " + file.string();
    }
  }
  std::lock_guard lock(mutex_);
  // A PDF that cannot be written counts like a refusal: the printer is not ready until a look
  // finds no trouble.
  usable_ = failure.empty();
  (failure.empty() ? report_.said : report_.failures).push_back(failure.empty() ? said : failure);
}

// The first look reports trouble; later ones report only that it is over.
void PrintoutSender::look() {
  // Asked without the lock, as the destination may be slow to answer.
  const auto trouble = destination_->trouble();
  std::lock_guard lock(mutex_);
  if (trouble && first_look_) report_.failures.push_back(*trouble);
  // usable_ still holds the state before this look, so the line is said only on the change from
  // trouble to none.
  if (!trouble && !usable_) report_.said.push_back("printouts can be sent again");
  usable_ = !trouble;
  first_look_ = false;
  last_look_ = std::chrono::steady_clock::now();
}

}  // namespace host
