// SPDX-License-Identifier: MIT
#include "pc/bios/video_modes.h"

namespace pc {

namespace {

// CRT controller registers 00h..0Fh: horizontal total, displayed, sync
// position, sync width, vertical total, adjust, displayed, sync position,
// interlace, maximum scan line, cursor start, cursor end, start address
// high and low, cursor address high and low.
constexpr std::array<uint8_t, 16> CRTC_40 = {0x38, 0x28, 0x2D, 0x0A, 0x1F, 0x06, 0x19, 0x1C,
                                             0x02, 0x07, 0x06, 0x07, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 16> CRTC_80 = {0x71, 0x50, 0x5A, 0x0A, 0x1F, 0x06, 0x19, 0x1C,
                                             0x02, 0x07, 0x06, 0x07, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 16> CRTC_GRAPHICS = {0x38, 0x28, 0x2D, 0x0A, 0x7F, 0x06, 0x64, 0x70,
                                                   0x02, 0x01, 0x06, 0x07, 0x00, 0x00, 0x00, 0x00};

constexpr VideoMode MODES[] = {
    {0, VideoKind::Text, 40, 0, 0x0800, 0x2C, 0x30, &CRTC_40},
    {1, VideoKind::Text, 40, 0, 0x0800, 0x28, 0x30, &CRTC_40},
    {2, VideoKind::Text, 80, 0, 0x1000, 0x2D, 0x30, &CRTC_80},
    {3, VideoKind::Text, 80, 0, 0x1000, 0x29, 0x30, &CRTC_80},
    {4, VideoKind::Graphics, 40, 2, 0x4000, 0x2A, 0x30, &CRTC_GRAPHICS},
    {5, VideoKind::Graphics, 40, 2, 0x4000, 0x2E, 0x30, &CRTC_GRAPHICS},
    {6, VideoKind::Graphics, 80, 1, 0x4000, 0x1E, 0x3F, &CRTC_GRAPHICS},
};

}  // namespace

const VideoMode* find_video_mode(uint8_t number) {
  for (const VideoMode& m : MODES)
    if (m.number == number) return &m;
  return nullptr;
}

}  // namespace pc
