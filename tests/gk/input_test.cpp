// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// Sets the state of an emulated mouse or queues keys, then polls the kernel and checks what it
// reports. Motion and clicks wait until a READ_MOUSE call takes them; a negative button word means
// nothing changed since. The program can also move the cursor or limit its range, which affects
// the position reported next. Most mouse tests therefore select a mouse first and then alternate
// host changes with reads.
struct InputTest : KernelFixture {
  InputTest() { open_screen(); }

  struct Reading {
    int x, y, buttons;
  };
  Reading read(Op op = Op::READ_MOUSE) {
    const pc::FarPtr x = alloc(2), y = alloc(2), b = alloc(2), c = alloc(2);
    // The marker shows whether the operation wrote the button word at all: GET_MOUSE leaves 0x5A5A
    // in place. The fourth result is passed but not looked at.
    mem.write16(b, 0x5A5A);
    call(op, {lo(x), hi(x), lo(y), hi(y), lo(b), hi(b), lo(c), hi(c)});
    return Reading{int16_t(mem.read16(x)), int16_t(mem.read16(y)), int16_t(mem.read16(b))};
  }
  void host_mouse(int x, int y, bool left = false, bool right = false) {
    machine.mouse().set_state(pc::MouseState{x, y, left, right});
  }
  uint16_t select_mouse(int code) { return call16(Op::SET_MOUSE_TYPE, {uint16_t(code)}); }
};

TEST_F(InputTest, MouseIsFoundWhenTheAttachedKindAnswersTheType) {
  using K = pc::MouseKind;
  struct Case {
    K attached;
    int code;
    bool found;
  } cases[] = {{K::Any, 1, true},           {K::Any, 0, false},
               {K::Any, 99, false},         {K::None, 1, false},
               {K::MicrosoftBus, 16, true}, {K::MicrosoftBus, 17, false},
               {K::DavongCom2, -2, true},   {K::MouseSystemsCom2, 2, true},
               {K::MicrosoftCom2, 18, true}};
  for (const Case& c : cases) {
    machine.mouse().set_kind(c.attached);
    EXPECT_EQ(select_mouse(c.code), c.found ? 1 : 0) << c.code;
    // Adding the code gives each case a position different from the one before, such as 201 and
    // then 200, so a found mouse has motion to report.
    host_mouse(200 + c.code, 50);
    const Reading r = read();
    EXPECT_EQ(r.buttons >= 0, c.found) << c.code << ": motion reported only by a found mouse";
  }
}

TEST_F(InputTest, ReadMouseReportsWhateverChanged) {
  select_mouse(1);
  struct Step {
    int x, y;
    bool left, right, host_changes;
    // The button word is 4 for left, 1 for right and 0 for none, with 4 when both are down. Steps
    // without a host change expect -1, and the last one, at (-40, 900), is held to the screen at
    // (0, 199).
    Reading expected;
  } steps[] = {
      {0, 0, false, false, false, {0, 0, -1}},   {200, 50, false, false, true, {200, 50, 0}},
      {200, 50, false, false, false, {200, 50, -1}}, {200, 50, true, false, true, {200, 50, 4}},
      {210, 50, true, false, true, {210, 50, 4}}, {210, 50, false, true, true, {210, 50, 1}},
      {210, 50, true, true, true, {210, 50, 4}},  {210, 50, false, false, true, {210, 50, 0}},
      {-40, 900, false, false, true, {0, 199, 0}},
  };
  for (const Step& s : steps) {
    if (s.host_changes) host_mouse(s.x, s.y, s.left, s.right);
    const Reading r = read();
    EXPECT_EQ(r.x, s.expected.x);
    EXPECT_EQ(r.y, s.expected.y);
    EXPECT_EQ(r.buttons, s.expected.buttons) << s.x << "," << s.y << " " << s.left << s.right;
  }
}

TEST_F(InputTest, MoveCursorAndLimitsSetTheReportedPosition) {
  select_mouse(1);
  call(Op::MOVE_CURSOR, {300, 120});
  Reading r = read();
  EXPECT_EQ((std::pair{r.x, r.y}), (std::pair{300, 120}));
  EXPECT_LT(r.buttons, 0) << "a move by the program is not news";
  r = read(Op::GET_MOUSE);
  EXPECT_EQ((std::pair{r.x, r.y}), (std::pair{300, 120}));
  EXPECT_EQ(r.buttons, 0x5A5A) << "gk_get_mouse reports the position only";

  // The corners come in reverse order and still mean 10 to 100 on both axes: (300, 120) is pulled
  // to (100, 100), and the host's (500, 5) then reads as (100, 10).
  call(Op::SET_CURSOR_LIMITS, {100, 100, 10, 10});
  r = read();
  EXPECT_EQ((std::pair{r.x, r.y}), (std::pair{100, 100})) << "kept inside the limits";
  host_mouse(500, 5);
  r = read();
  EXPECT_EQ((std::pair{r.x, r.y}), (std::pair{100, 10}));

  // The press is not read before the program moves the cursor, so the next read must give the
  // click together with the program's position.
  host_mouse(500, 5, true);
  call(Op::MOVE_CURSOR, {50, 60});
  r = read();
  EXPECT_EQ(r.buttons, 4) << "a click before the move is still news";
  EXPECT_EQ((std::pair{r.x, r.y}), (std::pair{50, 60}));
}

// A device pushed past a limit is put back at the limit, so that motion
// relative to where it stands turns the cursor back at once.
TEST_F(InputTest, DeviceHeldAtTheLimitTheCursorStops) {
  select_mouse(1);
  call(Op::SET_CURSOR_LIMITS, {288, 0, 448, 199});
  host_mouse(600, 50);
  EXPECT_EQ(read().x, 448);
  EXPECT_EQ(machine.mouse().state().x, 448) << "the device stands at the limit";
  // Starting from 448 the device goes to 438, inside the limits. Had it stayed at 600, the same
  // motion would end at 590 and the cursor would not move.
  host_mouse(machine.mouse().state().x - 10, 50);
  const Reading r = read();
  EXPECT_EQ(r.x, 438);
  EXPECT_EQ(r.buttons, 0) << "the motion back is news";
  host_mouse(100, 50, true);
  // GET_MOUSE applies the limit but does not use up the click, which the next READ_MOUSE still
  // reports.
  EXPECT_EQ(read(Op::GET_MOUSE).x, 288);
  EXPECT_EQ(read().buttons, 4) << "a click held back at a limit is still news";
}

TEST_F(InputTest, ShownCursorFollowsTheMouseOnReads) {
  select_mouse(1);
  const auto blank = video();
  call(Op::SET_CURSOR_STYLE, {2});
  call(Op::SHOW_CURSOR);
  host_mouse(400, 150);
  // The read is what moves the shown cursor; setting the host's mouse alone calls no kernel
  // operation.
  read();
  EXPECT_TRUE(dot(400, 150 - 7)) << "the cross's top at the new place";
  EXPECT_FALSE(dot(0, 0)) << "and not at the old one";
  call(Op::HIDE_CURSOR);
  EXPECT_TRUE(video() == blank);
}

TEST_F(InputTest, EmptyPollsLetThePcIdle) {
  select_mouse(1);
  const uint64_t idle = machine.idle_count();
  for (int i = 0; i < 12; ++i) {
    read();
    const pc::FarPtr record = alloc(2);
    call(Op::KEY_EVENT, {0, lo(record), hi(record)});
  }
  // Twelve rounds make 24 empty polls. The test asks for at least four idles, not for an exact
  // rate.
  EXPECT_GE(machine.idle_count(), idle + 4);
}

TEST_F(InputTest, KeyEventTakesKeysFromTheBiosRing) {
  // A BIOS key word has the scan code in its high byte and the ASCII code in its low byte, so
  // 0x1E41 is stored in memory as 0x41, 0x1E.
  push_key(0x1E41);
  push_key(0x011B);
  const pc::FarPtr record = alloc(2);
  const uint16_t expected[][2] = {{0x41, 0x1E}, {0x1B, 0x01}};
  for (const auto& e : expected) {
    EXPECT_EQ(call16(Op::KEY_EVENT, {0, lo(record), hi(record)}), 1);
    EXPECT_EQ(mem.read8(record), e[0]) << "ASCII first";
    EXPECT_EQ(mem.read8(record.plus(1)), e[1]) << "then the scan code";
  }
  EXPECT_EQ(call16(Op::KEY_EVENT, {0, lo(record), hi(record)}), 0);
}

TEST_F(InputTest, FlushEventsDropsKeysAndMotion) {
  select_mouse(1);
  push_key(0x1E41);
  push_key(0x3062);
  // The press is pending along with the motion, so the negative button word below shows that both
  // were dropped.
  host_mouse(33, 44, true);
  call(Op::FLUSH_EVENTS);
  const pc::FarPtr record = alloc(2);
  EXPECT_EQ(call16(Op::KEY_EVENT, {0, lo(record), hi(record)}), 0);
  EXPECT_LT(read().buttons, 0);
}

}  // namespace
}  // namespace gk::testing
