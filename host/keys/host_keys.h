// SPDX-License-Identifier: MIT
#pragma once
// The host keyboard as an XT keyboard: a key position to its XT make code
// (set 1). Key positions are named two ways that mean the same keys: USB
// HID keyboard usages (which SDL's scan codes are) and the names that a
// browser's KeyboardEvent.code gives them ("KeyA", "ArrowUp", ...). One
// table holds both, so the window and the web page map keys alike.
//
// The XT has no separate cursor block: the host's arrows, Home, End, PgUp,
// PgDn, Ins and Del are the keypad keys, and Print Screen is the PrtSc/'*'
// key. Keys the XT does not have (F11, F12, the Windows keys, ...) give
// nothing. docs/keys.md lists the map.

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

std::optional<uint8_t> xt_make_code_for_usage(int hid_usage);
std::optional<uint8_t> xt_make_code_for_code(std::string_view key_code);

}  // namespace host
