// SPDX-License-Identifier: MIT
#include "pc/devices/keyboard.h"

namespace pc {

// A port read or an acknowledgement only sets read_; the next update_latch turns that into a free
// latch, loads the following code and raises the interrupt.
void Keyboard::reset() {
  queue_.clear();
  data_ = 0;
  latched_ = read_ = false;
  control_ = 0;
}

void Keyboard::map_ports(IoBus& bus) {
  bus.map(KEYBOARD_DATA_PORT, [this] {
    read_ = true;
    return data_;
  }, nullptr);
  bus.map(KEYBOARD_CONTROL_PORT, [this] { return control_; },
          [this](uint8_t v) {
            // Only the fall of bit 7 counts, so control_ must still hold the previous write here.
            if ((control_ & 0x80) && !(v & 0x80)) read_ = true;
            control_ = v;
          });
}

void Keyboard::update_latch(Pic& pic) {
  if (latched_ && read_) latched_ = false;
  if (latched_ || queue_.empty() || (busy_ && busy_())) return;
  data_ = queue_.front();
  queue_.pop_front();
  latched_ = true;
  read_ = false;
  pic.request(KEYBOARD_IRQ);
}

}  // namespace pc
