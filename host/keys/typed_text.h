// SPDX-License-Identifier: MIT
#pragma once
// Text as the keys a person would type for it on the PC's US keyboard:
// printable ASCII characters, line ends (LF, CR or CR LF) as Enter and tabs
// as Tab. Characters with no key are skipped and counted.

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

struct TypedText {
  std::vector<uint8_t> scan_codes;  // make and break codes, in order
  int skipped = 0;                  // characters that have no key
};

TypedText typed_text(std::string_view text);

}  // namespace host
