// SPDX-License-Identifier: MIT
#pragma once
// What the launcher says of its options and the window's keys: the --help
// text (usage_text, in options.h) and the same lists as manual-page (roff)
// entries, which the build writes into docs/man/vellomatic.1 in place of
// @OPTIONS@ and @WINDOW_KEYS@.

#include <string>

namespace host {

std::string man_options();
std::string man_keys();

}  // namespace host
