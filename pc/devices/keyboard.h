// SPDX-License-Identifier: MIT
#pragma once
// The XT keyboard: the host queues make and break scan codes (set 1); the
// device latches one at a time into port 60h and raises IRQ1. The next code
// is latched only after the BIOS has read the current one, and only while
// the BIOS has room for the key (hold_while): keys typed faster than the
// program reads them wait here, in order, instead of being dropped.
//
// Ports:
//   60h read   the latched scan code
//   61h write  bit 7 set then cleared acknowledges the code (XT style);
//              reading port 60h already counts as the acknowledgement

#include <cstdint>
#include <deque>
#include <functional>

#include "pc/io_bus.h"
#include "pc/pic.h"

namespace pc {

inline constexpr uint16_t KEYBOARD_DATA_PORT = 0x60;
inline constexpr uint16_t KEYBOARD_CONTROL_PORT = 0x61;
inline constexpr int KEYBOARD_IRQ = 1;
inline constexpr uint8_t SCAN_BREAK_BIT = 0x80;

class Keyboard {
 public:
  void reset();
  void map_ports(IoBus& bus);

  // Host side.
  void queue(uint8_t scan_code) { queue_.push_back(scan_code); }
  void press(uint8_t make_code) { queue(make_code); }
  void release(uint8_t make_code) { queue(uint8_t(make_code | SCAN_BREAK_BIT)); }
  bool has_pending() const { return !queue_.empty() || latched_; }
  // Codes wait, none being latched, while `busy` says so.
  void hold_while(std::function<bool()> busy) { busy_ = std::move(busy); }
  // Codes are waiting and held back by `busy`.
  bool held() const { return !latched_ && !queue_.empty() && busy_ && busy_(); }

  // At each safe point: latch the next code and raise IRQ1 when free.
  void update(Pic& pic) {
    // Nearly every safe point finds nothing latched and nothing queued.
    if (!latched_ && queue_.empty()) return;
    update_latch(pic);
  }

 private:
  void update_latch(Pic& pic);

  std::deque<uint8_t> queue_;
  std::function<bool()> busy_;
  uint8_t data_ = 0;
  bool latched_ = false;
  bool read_ = false;
  uint8_t control_ = 0;
};

}  // namespace pc
