// SPDX-License-Identifier: MIT
#pragma once
// The monitors the PC's screen can be shown on, and their colours as
// 0xAARRGGBB: the colour of a lit dot, and the dark of the tube.

#include <cstdint>

namespace host {

enum class Monitor { White, Green, Amber };

constexpr uint32_t monitor_colour(Monitor m) {
  switch (m) {
    case Monitor::Green: return 0xFF33FF66;
    case Monitor::Amber: return 0xFFFFB000;
    case Monitor::White: break;
  }
  return 0xFFF0F0F0;
}
inline constexpr uint32_t MONITOR_DARK = 0xFF000000;

}  // namespace host
