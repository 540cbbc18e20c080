// SPDX-License-Identifier: MIT
#include "pc/pic.h"

namespace pc {

// Keeps requested, in-service and masked IRQs as bit sets in which the lower number has priority;
// acknowledge moves a bit from requested to in service, and an end of interrupt clears it there.
void Pic::map_ports(IoBus& bus) {
  bus.map(PIC_COMMAND_PORT, [this] { return in_service_; },
          [this](uint8_t v) {
            if (v == PIC_EOI) end_of_interrupt();
          });
  bus.map(PIC_DATA_PORT, [this] { return mask_; }, [this](uint8_t v) { mask_ = v; });
}

std::optional<int> Pic::next_deliverable(bool interrupts_enabled) const {
  if (!interrupts_enabled) return std::nullopt;
  const uint8_t ready = uint8_t(requested_ & ~mask_);
  for (int irq = 0; irq < 8; ++irq) {
    // With IRQ 1 in service a ready IRQ 0 is still found first, but IRQ 1 and above wait.
    if (in_service_ & (1u << irq)) return std::nullopt;  // equal or higher busy
    if (ready & (1u << irq)) return irq;
  }
  return std::nullopt;
}

void Pic::acknowledge(int irq) {
  requested_ = uint8_t(requested_ & ~(1u << irq));
  in_service_ = uint8_t(in_service_ | (1u << irq));
}

void Pic::end_of_interrupt() {
  for (int irq = 0; irq < 8; ++irq) {
    if (in_service_ & (1u << irq)) {
      in_service_ = uint8_t(in_service_ & ~(1u << irq));
      return;
    }
  }
}

}  // namespace pc
