// SPDX-License-Identifier: MIT
#include "host/window/scancode_map.h"

#include "host/keys/host_keys.h"

namespace host {

// SDL's scan codes are the USB HID keyboard usages.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 &&
              SDL_SCANCODE_NUMLOCKCLEAR == 0x53 && SDL_SCANCODE_LCTRL == 0xE0 &&
              SDL_SCANCODE_RALT == 0xE6);

std::optional<uint8_t> xt_make_code(SDL_Scancode scancode) {
  return xt_make_code_for_usage(int(scancode));
}

}  // namespace host
