// SPDX-License-Identifier: MIT
#include "host/screen/video_watch.h"

#include <algorithm>

#include "pc/machine.h"

namespace host {

bool VideoWatch::changed(pc::Machine& machine) {
  // Laid out as at the end of seen_: the CRTC registers, then mode, then colour.
  std::array<uint8_t, CRTC_REGISTERS + 2> registers{};
  for (int i = 0; i < CRTC_REGISTERS; ++i) registers[size_t(i)] = machine.cga().crtc(i);
  registers[CRTC_REGISTERS] = machine.cga().mode_register();
  registers[CRTC_REGISTERS + 1] = machine.cga().color_register();
  const auto video = pc::Cga::video(machine.memory());

  // Without first_, a blank screen with all registers 0 would match the zeroed copy and the first
  // call would report no change.
  const bool same = !first_ && std::equal(video.begin(), video.end(), seen_.begin()) &&
                    std::equal(registers.begin(), registers.end(), seen_.begin() + pc::CGA_SIZE);
  if (same) return false;
  // The copy is renewed at each difference, so one change is reported once.
  std::copy(video.begin(), video.end(), seen_.begin());
  std::copy(registers.begin(), registers.end(), seen_.begin() + pc::CGA_SIZE);
  first_ = false;
  return true;
}

}  // namespace host
