// SPDX-License-Identifier: MIT
#pragma once
// The host keyboard as an XT keyboard, by key position: USB HID keyboard
// usages (page 07h), which are SDL's scan codes, and the browser's
// KeyboardEvent.code names for the same keys, to XT make codes (set 1). The
// XT has no separate cursor block: the host's arrows, Home, End, PgUp, PgDn,
// Ins and Del are the keypad keys, and Print Screen is the PrtSc/'*' key.
// Keys the XT does not have (F11, F12, the Windows keys, ...) give nothing.
// docs/keys.md lists the map.

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

std::optional<uint8_t> xt_make_code(uint16_t hid_usage);
// The HID usage of a KeyboardEvent.code name ("KeyA", "ArrowUp", ...) of a
// key the XT has.
std::optional<uint16_t> hid_usage(std::string_view code);

}  // namespace host
