// SPDX-License-Identifier: MIT
#pragma once
// A minimal 8259 interrupt controller for IRQ0 (timer, vector 08h) and
// IRQ1 (keyboard, vector 09h).
//
// Ports:
//   20h write 20h  non-specific end of interrupt: clears the highest
//                  priority request in service
//   21h read/write interrupt mask register (bit n masks IRQ n)
//
// A request is delivered when the processor's interrupt flag is set, it is
// not masked, and no request of equal or higher priority (lower number) is in
// service.

#include <cstdint>
#include <optional>

#include "pc/io_bus.h"

namespace pc {

inline constexpr uint16_t PIC_COMMAND_PORT = 0x20;
inline constexpr uint16_t PIC_DATA_PORT = 0x21;
inline constexpr uint8_t PIC_EOI = 0x20;
inline constexpr uint8_t PIC_VECTOR_BASE = 0x08;

class Pic {
 public:
  void reset() { requested_ = in_service_ = mask_ = 0; }
  void map_ports(IoBus& bus);

  void request(int irq) { requested_ |= uint8_t(1u << irq); }
  // Whether any unmasked IRQ waits: the quick test made at every safe point.
  bool pending() const { return (requested_ & ~mask_) != 0; }
  // The IRQ to deliver now, if any.
  std::optional<int> next_deliverable(bool interrupts_enabled) const;
  // Moves the IRQ from requested to in service.
  void acknowledge(int irq);
  void end_of_interrupt();

  uint8_t requested() const { return requested_; }
  uint8_t in_service() const { return in_service_; }

 private:
  uint8_t requested_ = 0;
  uint8_t in_service_ = 0;
  uint8_t mask_ = 0;
};

}  // namespace pc
