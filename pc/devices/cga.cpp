// SPDX-License-Identifier: MIT
#include "pc/devices/cga.h"

namespace pc {

void Cga::reset() {
  crtc_.fill(0);
  index_ = 0;
  mode_ = 0;
  color_ = 0;
  status_reads_ = 0;
}

void Cga::map_ports(IoBus& bus) {
  bus.map(CRTC_INDEX_PORT, nullptr, [this](uint8_t v) { index_ = v; });
  bus.map(CRTC_DATA_PORT,
          [this]() -> uint8_t { return index_ < crtc_.size() ? crtc_[index_] : 0; },
          [this](uint8_t v) {
            if (index_ < crtc_.size()) crtc_[index_] = v;
          });
  bus.map(CGA_MODE_PORT, nullptr, [this](uint8_t v) { mode_ = v; });
  bus.map(CGA_COLOR_PORT, nullptr, [this](uint8_t v) { color_ = v; });
  bus.map(CGA_STATUS_PORT, [this] { return read_status(); }, nullptr);
}

// Display enable toggles on every read; vertical retrace is on for the last
// two reads of every cycle of STATUS_CYCLE, so both edges of both bits occur.
uint8_t Cga::read_status() {
  const uint32_t n = status_reads_++;
  uint8_t status = 0;
  if (n & 1) status |= CGA_STATUS_DISPLAY_OFF;
  if (n % STATUS_CYCLE >= STATUS_CYCLE - 2) status |= CGA_STATUS_VRETRACE | CGA_STATUS_DISPLAY_OFF;
  return status;
}

}  // namespace pc
