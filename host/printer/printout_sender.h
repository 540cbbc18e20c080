// SPDX-License-Identifier: MIT
#pragma once
// The thread that sends whole printouts, so that the PC (and the window it
// answers) runs on while a printout is drawn and handed to its
// destination. Each printout becomes one PDF, a page per sheet, written
// into the destination's folder under a name of its own
// (vellomatic-YYYY-MM-DD-HHMMSS.pdf, from the time it ended) and sent
// titled "vellomatic YYYY-MM-DD HH:MM:SS". A printout that cannot be sent
// is not lost: its PDF stays, and the failure names it. Reports are
// collected on the PC's thread; the thread sends what waits and is joined
// when the object goes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/printer/printout_collector.h"
#include "host/printer/printout_destination.h"

namespace host {

struct SenderReport {
  std::vector<std::string> said;      // printouts sent; a destination usable again
  std::vector<std::string> failures;  // trouble found; printouts not sent, and where they are kept
};

class PrintoutSender {
 public:
  // Looks at the destination once now (on the sender's thread, which alone
  // talks to it), so that trouble is known before the first printout and
  // reported first.
  explicit PrintoutSender(std::unique_ptr<PrintoutDestination> destination,
                          std::chrono::milliseconds look_interval = std::chrono::seconds(1));
  ~PrintoutSender();
  PrintoutSender(const PrintoutSender&) = delete;
  PrintoutSender& operator=(const PrintoutSender&) = delete;

  // A printout that has just ended.
  void send(Printout printout);
  // False once the destination was found in trouble or refused a
  // printout, until a later look finds it usable. Cheap: the PC asks for
  // every byte it prints.
  bool usable() const { return usable_.load(std::memory_order_relaxed); }
  // Asks for another look at a destination in trouble, at most one each
  // `look_interval`; does not wait for it.
  void look_again();
  // What happened since the last report; does not wait.
  SenderReport collect();
  // Waits until every printout handed over was sent or kept, and a look
  // asked for was taken.
  SenderReport drain();

 private:
  struct Waiting {
    Printout printout;
    std::chrono::system_clock::time_point ended;
  };

  void run();
  bool has_work() const { return !waiting_.empty() || look_; }
  std::filesystem::path write(const Waiting& printout);
  void deliver(const Waiting& printout);
  void look();
  SenderReport take_report();

  std::unique_ptr<PrintoutDestination> destination_;
  const std::chrono::milliseconds look_interval_;
  std::atomic<bool> usable_{true};
  std::mutex mutex_;
  std::condition_variable work_;  // to the sender: something to do
  std::condition_variable done_;  // to the PC: the sender finished something
  std::deque<Waiting> waiting_;
  bool look_ = false;
  bool first_look_ = true;
  std::chrono::steady_clock::time_point last_look_{};
  bool busy_ = false;
  bool stop_ = false;
  SenderReport report_;
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace host
