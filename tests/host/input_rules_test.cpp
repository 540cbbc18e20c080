// SPDX-License-Identifier: MIT
#include "host/events/input_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/events/hid_keys.h"
#include "host/keys/key_names.h"
#include "pc/machine.h"

namespace host {
namespace {

// Tests feed host events to the input rules and look at the result from the PC's side: scan codes
// read from the keyboard port and the state of the mouse. The rules object remembers held keys,
// buttons and fractions of a dot between calls, so the order of calls within a test matters.
struct InputRulesFixture : ::testing::Test {
  pc::Machine machine;
  InputRules input;

  // The scan codes the keyboard would latch for the BIOS, in order.
  std::vector<uint8_t> scan_codes() {
    std::vector<uint8_t> codes;
    // Each update brings forward the next code, and reading the port takes it. The loop therefore
    // also empties the queue, and a second call returns only what was sent since.
    for (;;) {
      machine.keyboard().update(machine.pic());
      if (!machine.keyboard().has_pending()) return codes;
      codes.push_back(machine.io().in8(pc::KEYBOARD_DATA_PORT));
    }
  }
  pc::MouseState mouse() { return machine.mouse().state(); }
};

constexpr uint8_t A = 0x1E;
// An XT release is the make code with the top bit set: 0x1E becomes 0x9E.
constexpr uint8_t A_UP = A | pc::SCAN_BREAK_BIT;

struct KeyCase {
  std::string name;
  std::vector<std::pair<uint8_t, bool>> keys;  // make code, down
  std::vector<uint8_t> codes;
};

// All cases run on one machine, so each must end with the key up and the codes drained. The lone
// release in the third case depends on that: the key is not held, so no code may come out.
TEST_F(InputRulesFixture, KeysBecomeMakeAndBreakCodes) {
  const std::vector<KeyCase> cases{
      {"press and release", {{A, true}, {A, false}}, {A, A_UP}},
      {"a held key repeats its make code", {{A, true}, {A, true}, {A, false}}, {A, A, A_UP}},
      {"a release whose press went elsewhere", {{A, false}}, {}},
      {"released once only", {{A, true}, {A, false}, {A, false}}, {A, A_UP}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto [make, down] : c.keys) down ? input.key_down(machine, make) : input.key_up(machine, make);
    EXPECT_EQ(scan_codes(), c.codes);
  }
}

// Two presses and two releases make exactly four codes; a fifth would mean that the late key_up
// was passed on although the key had already been let go.
TEST_F(InputRulesFixture, LosingTheKeyboardLetsGoOfKeysAndButtons) {
  input.key_down(machine, XT_LEFT_SHIFT);
  input.key_down(machine, A);
  EXPECT_TRUE(input.set_button(machine, MouseButton::Left, true));
  EXPECT_TRUE(input.set_button(machine, MouseButton::Right, true));
  input.release_everything(machine);
  input.key_up(machine, A);  // the release that arrives later reaches nobody
  const std::vector<uint8_t> codes = scan_codes();
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[0], XT_LEFT_SHIFT);
  EXPECT_EQ(codes[1], A);
  // The presses keep their order, but the order in which held keys are released is left open, so
  // the last two codes are compared as a set.
  EXPECT_EQ(std::multiset<uint8_t>(codes.begin() + 2, codes.end()),
            (std::multiset<uint8_t>{uint8_t(XT_LEFT_SHIFT | pc::SCAN_BREAK_BIT), A_UP}));
  EXPECT_FALSE(mouse().left);
  EXPECT_FALSE(mouse().right);
}

// The result tells whether the state changed, so pressing a button that is already down gives
// false.
TEST_F(InputRulesFixture, AButtonReportsOnlyAChange) {
  EXPECT_TRUE(input.set_button(machine, MouseButton::Right, true));
  EXPECT_FALSE(input.set_button(machine, MouseButton::Right, true));
  EXPECT_TRUE(mouse().right);
  EXPECT_FALSE(mouse().left);
  EXPECT_TRUE(input.set_button(machine, MouseButton::Right, false));
}

TEST_F(InputRulesFixture, FractionsOfADotAddUpAndTheScreenEdgeHolds) {
  input.move_to(machine, 100, 100);
  for (int i = 0; i < 5; ++i) input.move_by(machine, 0.4, -0.25);
  EXPECT_EQ(mouse().x, 102);  // 2.0 dots
  EXPECT_EQ(mouse().y, 99);   // -1.25: one dot, the quarter kept
  // The quarter kept from before and this -0.75 add up to one whole dot, taking y from 99 to 98.
  input.move_by(machine, 0, -0.75);
  EXPECT_EQ(mouse().y, 98);
  // Far moves stop at the edges of the screen, column 0 and row 199.
  input.move_by(machine, -1000, 1000);
  EXPECT_EQ(mouse().x, 0);
  EXPECT_EQ(mouse().y, 199);
}

TEST_F(InputRulesFixture, TheWayBackFromAnEdgeStartsAtTheEdge) {
  input.move_to(machine, 1, 198);
  // Unclamped this would be x = -0.75 and y = 199.6. The excess is dropped at the edge, so the two
  // half steps below make one full dot back. Had x kept its -0.75, it would reach only 0.25 and
  // still show 0.
  input.move_by(machine, -1.75, 1.6);  // a dot and more past each edge
  EXPECT_EQ(mouse().x, 0);
  EXPECT_EQ(mouse().y, 199);
  input.move_by(machine, 0.5, -0.5);
  input.move_by(machine, 0.5, -0.5);
  EXPECT_EQ(mouse().x, 1);
  EXPECT_EQ(mouse().y, 198);
}

TEST_F(InputRulesFixture, PasteQueuesTheKeysAndCountsWhatHasNone) {
  // The euro sign is three bytes in UTF-8 but counts as one skipped character, and the "a" before
  // it is still typed.
  EXPECT_EQ(input.paste(machine, "a\xE2\x82\xAC"), 1);  // a euro sign has no key
  EXPECT_EQ(scan_codes(), (std::vector<uint8_t>{A, A_UP}));
  EXPECT_EQ(paste_skipped_note(1), "paste: 1 character has no key on the PC and was skipped");
  EXPECT_EQ(paste_skipped_note(2), "paste: 2 characters have no key on the PC and were skipped");
}

TEST(HidKeys, BrowserCodesAndHidUsagesNameTheSameKeys) {
  struct Case {
    const char* code;
    uint16_t hid;
    uint8_t xt;
  };
  // ArrowUp and Numpad8 have different usages but end on the same XT key, so the step from usage
  // to make code cannot be reversed.
  for (const Case& c : {Case{"KeyA", 0x04, A}, Case{"Digit0", 0x27, 0x0B},
                        Case{"ArrowUp", 0x52, XT_UP}, Case{"Numpad8", 0x60, XT_UP},
                        Case{"IntlBackslash", 0x64, 0x2B}, Case{"ControlRight", 0xE4, XT_CTRL},
                        Case{"NumpadEnter", 0x58, XT_ENTER}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(hid_usage(c.code), c.hid);
    EXPECT_EQ(xt_make_code(c.hid), c.xt);
  }
  // Names are matched exactly, case included, and names of keys that the XT lacks give no usage at
  // all.
  for (const char* absent : {"F11", "F12", "MetaLeft", "keya", ""}) EXPECT_FALSE(hid_usage(absent)) << absent;
  EXPECT_FALSE(xt_make_code(0x44));  // F11
}

}  // namespace
}  // namespace host
