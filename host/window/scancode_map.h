// SPDX-License-Identifier: MIT
#pragma once
// The host keyboard as an XT keyboard: SDL scan codes (key positions, not
// characters) to XT make codes (set 1). The XT has no separate cursor
// block: the host's arrows, Home, End, PgUp, PgDn, Ins and Del are the
// keypad keys, and Print Screen is the PrtSc/'*' key. Keys the XT does not
// have (F11, F12, the Windows keys, ...) give nothing. docs/keys.md lists
// the map.

#include <SDL_scancode.h>

#include <cstdint>
#include <optional>

namespace host {

std::optional<uint8_t> xt_make_code(SDL_Scancode scancode);

}  // namespace host
