// SPDX-License-Identifier: MIT
#include "host/keys/host_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "host/keys/key_names.h"

namespace host {
namespace {

struct CodeCase {
  const char* code;
  int usage;
  std::optional<uint8_t> xt;
};

// A browser's key names and the HID usages of the same positions give the
// same XT keys; the host block lands on the keypad; keys the XT lacks give
// nothing.
TEST(host_keys, browser_codes_and_usages_name_the_same_keys) {
  const CodeCase cases[] = {
      {"KeyA", 0x04, 0x1E},          {"Digit0", 0x27, 0x0B},      {"Enter", 0x28, XT_ENTER},
      {"ArrowUp", 0x52, XT_UP},      {"Numpad8", 0x60, XT_UP},    {"Delete", 0x4C, XT_DEL},
      {"NumpadEnter", 0x58, XT_ENTER}, {"PrintScreen", 0x46, XT_PRTSC},
      {"IntlBackslash", 0x64, 0x2B}, {"ControlRight", 0xE4, XT_CTRL}, {"F10", 0x43, 0x44},
      {"F11", 0x44, std::nullopt},   {"F12", 0x45, std::nullopt}, {"MetaLeft", 0xE3, std::nullopt},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(xt_make_code_for_code(c.code), c.xt) << c.code;
    EXPECT_EQ(xt_make_code_for_usage(c.usage), c.xt) << c.code;
  }
}

TEST(host_keys, browser_codes_are_matched_exactly) {
  for (const char* code : {"keya", "KEYA", "A", "", "KeyA "})
    EXPECT_EQ(xt_make_code_for_code(code), std::nullopt) << '"' << code << '"';
}

}  // namespace
}  // namespace host
