// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "programs/kernel/gk.h"

namespace vellomatic {
namespace {

using pc::FarPtr;

// A kernel that records what each call brings: BX, AX, DS and the argument
// words between the return address and the caller's stack pointer.
struct RecordingKernel : ::testing::Test {
  // Declared ahead of cpu and mem, which are references into it; members initialize in declaration
  // order, so this order must stay.
  pc::Machine machine;
  pc::Cpu& cpu = machine.cpu();
  pc::Memory& mem = machine.memory();
  // Far pointers are written offset first, then segment, so this entry is 4000:0010, linear
  // 0x40010.
  static constexpr FarPtr ENTRY{0x0010, 0x4000};
  static constexpr FarPtr SCRATCH{0x0100, 0x3000};

  // One recorded call. The words run from the lowest address up, so words[0] is the word right
  // above the return address, and a far pointer takes two entries, offset then segment.
  struct Call {
    uint16_t bx, ax, ds;
    std::vector<uint16_t> words;
  };
  std::vector<Call> calls;
  // Marks where the argument words end. The recording loop stops only when it meets this exact
  // value, so it has to be set before a binding runs, and again before a nested one.
  uint16_t caller_sp = 0;  // SP when the binding was entered
  // Optional behaviour for a test: it runs while the call is still in progress, after recording
  // and before the return, so it can write through the pointers or set result registers.
  std::function<void(const Call&)> respond;

  void SetUp() override {
    // The signature is the word just below the entry, here at linear 0x4000E. gk_init looks for it
    // before it calls the kernel, as InitCallsNothingWithoutTheSignature shows.
    mem.write16(ENTRY.linear() - 2, KERNEL_SIGNATURE);
    cpu.set_vector(KERNEL_VECTOR, ENTRY);
    cpu.register_native(ENTRY, "recording kernel", [this](pc::Cpu& c) {
      Call call{c.regs.bx, c.regs.ax, c.regs.ds, {}};
      // The far return address takes the 4 bytes at SP. With caller_sp 0x0100 and two argument
      // words, the kernel is entered with SP 0x00F8, and the loop reads 0x00FC and 0x00FE. The
      // casts keep the arithmetic to 16 bits, as SP itself wraps.
      for (uint16_t sp = uint16_t(c.regs.sp + 4); sp != caller_sp; sp = uint16_t(sp + 2))
        call.words.push_back(mem.read16(FarPtr{sp, c.regs.ss}));
      // Recording comes before respond, so a call made from inside respond lands after its outer
      // call in the list.
      calls.push_back(call);
      // The reference points into the vector. A nested call appends to that vector and may move
      // its elements, so a responder must read what it needs from the call before it starts
      // another one.
      if (respond) respond(calls.back());
      return pc::NativeReturn::Retf;
    });
    gk_attach(cpu, SCRATCH, 512);
  }
  // The gk functions take no machine argument, so the attachment is state shared between tests. It
  // is dropped here, while the fixture's machine still exists.
  void TearDown() override { gk_detach(); }

  // Runs one binding and answers the call it made.
  Call run(const std::function<void()>& binding) {
    // Clearing first makes the count of one below hold for this binding alone, however many ran
    // before it in the same test.
    calls.clear();
    caller_sp = cpu.regs.sp;
    binding();
    EXPECT_EQ(calls.size(), 1u);
    // A binding that made no call has already failed the expectation above; the empty Call avoids
    // front() on an empty vector.
    return calls.empty() ? Call{} : calls.front();
  }
  // Index i counts words, not arguments, and names the offset word. An index past the recorded
  // words throws from at().
  FarPtr far_at(const Call& call, size_t i) const {
    return FarPtr{call.words.at(i), call.words.at(i + 1)};
  }
};

// What one argument word or far pointer must be: a plain word, or a far
// pointer at bytes that must read as given.
struct Arg {
  // A pointer argument stands for two words on the stack, a plain one for a single word. For a
  // pointer, word is not looked at.
  bool pointer = false;
  uint16_t word = 0;
  std::vector<uint8_t> bytes;
};
// Negative values are compared as their 16-bit pattern, so W(-6) expects 0xFFFA.
Arg W(int v) { return Arg{false, uint16_t(v), {}}; }
// F and F_SEG are used as a pair for a far pointer the caller supplies: its offset and segment
// must arrive unchanged, so they are compared as plain words rather than followed.
Arg F(FarPtr p) { return Arg{false, p.offset, {}}; }
Arg F_SEG(FarPtr p) { return Arg{false, p.segment, {}}; }
// Copies the record's bytes when the case table is built, before any binding runs. An array binds
// by reference without decaying, so P(VERTICES) covers all three points.
template <class T>
Arg P(const T& record) {
  std::vector<uint8_t> b(sizeof record);
  std::memcpy(b.data(), &record, sizeof record);
  return Arg{true, 0, b};
}
Arg S(const std::string& s) {
  std::vector<uint8_t> b(s.begin(), s.end());
  // The terminating zero belongs to the expected bytes, so a string that arrives without it fails.
  b.push_back(0);
  return Arg{true, 0, b};
}

// The three rectangles differ in every position, so a binding that swaps two of them is caught by
// the byte comparison.
constexpr KernelRect R1{10, 20, 300, 150};
constexpr KernelRect R2{-5, 0, 639, 199};
constexpr KernelRect R3{1, 2, 3, 4};
constexpr KernelPoint PT{77, 88};
constexpr FarPtr BUF{0x0040, 0x5000};
constexpr FarPtr BUF2{0x1234, 0x6000};
const KernelPoint VERTICES[] = {{1, 2}, {30, 40}, {50, 6}};
constexpr PolygonRange RANGE{0, 2};

TEST_F(RecordingKernel, EveryBindingPassesItsNumberAndArgumentWords) {
  int16_t x = 0, y = 0, c = 0;
  MouseButtons b = 0;
  KernelRect rect;
  KernelPoint point;
  KeyEventRecord key;
  FarPtr bitmap;
  struct Case {
    const char* name;
    uint16_t op;
    // These lambdas capture the locals above by reference, so they may only run while this test
    // body is active.
    std::function<void()> call;
    // Listed in ascending stack order, the order in which the recording kernel reads them.
    std::vector<Arg> args;
  } cases[] = {
      {"init", 0x94, [] { gk_init(); }, {W(-6)}},
      {"open_screen", 0x14A, [&] { gk_open_screen(rect); }, {P(rect)}},
      {"set_input_mode", 0x152, [] { gk_set_input_mode(256); }, {W(256)}},
      {"get_screen_bitmap", 0x84, [&] { gk_get_screen_bitmap(bitmap); }, {P(bitmap)}},
      {"close", 0x10, [] { gk_close(); }, {}},
      {"terminate", 0x176, [] { gk_terminate(); }, {}},
      {"set_mouse_type", 0x96, [] { gk_set_mouse_type(-2); }, {W(-2)}},
      {"set_mouse_ratio", 0x144, [] { gk_set_mouse_ratio(24, 16); }, {W(24), W(16)}},
      {"enable_mouse", 0x44, [] { gk_enable_mouse(1); }, {W(1)}},
      {"set_cursor_limits", 0xB4, [] { gk_set_cursor_limits(1, 2, 639, 187); },
       {W(1), W(2), W(639), W(187)}},
      {"set_cursor_style", 0x20, [] { gk_set_cursor_style(3); }, {W(3)}},
      {"hide_cursor", 0x88, [] { gk_hide_cursor(); }, {}},
      {"show_cursor", 0x16C, [] { gk_show_cursor(); }, {}},
      {"move_cursor", 0xD8, [] { gk_move_cursor(320, 100); }, {W(320), W(100)}},
      {"read_mouse", 0x142, [&] { gk_read_mouse(x, y, b); }, {P(x), P(y), P(b)}},
      {"get_mouse", 0x130, [&] { gk_get_mouse(x, y, b, c); }, {P(x), P(y), P(b), P(c)}},
      {"key_event", 0xA8, [&] { gk_key_event(key); }, {W(0), P(key)}},
      {"flush_events", 0x174, [] { gk_flush_events(); }, {}},
      {"clip_rect", 0x12, [] { gk_clip_rect(R2); }, {P(R2)}},
      {"set_rect", 0x166, [&] { gk_set_rect(rect, 5, 6, 7, 8); },
       {P(rect), W(5), W(6), W(7), W(8)}},
      {"set_point", 0x164, [&] { gk_set_point(point, 9, -9); }, {P(point), W(9), W(-9)}},
      {"point_in_rect", 0x11A, [] { gk_point_in_rect(PT, R1); }, {P(PT), P(R1)}},
      {"move_to", 0xDC, [] { gk_move_to(3, 4); }, {W(3), W(4)}},
      {"line_to", 0xB8, [] { gk_line_to(-1, 400); }, {W(-1), W(400)}},
      {"get_pen", 0x136, [&] { gk_get_pen(x, y); }, {P(x), P(y)}},
      {"plot", 0x160, [] { gk_plot(11, 12); }, {W(11), W(12)}},
      {"get_pixel", 0x82, [] { gk_get_pixel(13, 14); }, {W(13), W(14)}},
      {"set_pen_size", 0x100, [] { gk_set_pen_size(2, 3); }, {W(2), W(3)}},
      {"set_pen_mode", 0xF8, [] { gk_set_pen_mode(N_INVERT); }, {W(2)}},
      {"set_line_end", 0xF0, [] { gk_set_line_end(2); }, {W(2)}},
      {"set_line_dash", 0xF4, [] { gk_set_line_dash(7); }, {W(7)}},
      {"set_pen_value", 0xFE, [] { gk_set_pen_value(1); }, {W(1)}},
      {"pen_normal", 0xFA, [] { gk_pen_normal(); }, {}},
      {"set_fill_mode", 0x13E, [] { gk_set_fill_mode(I_ERASE); }, {W(7)}},
      {"erase_rect", 0x40, [] { gk_erase_rect(R1); }, {P(R1)}},
      {"frame_rect", 0x66, [] { gk_frame_rect(R1); }, {P(R1)}},
      {"fill_rect", 0x5A, [] { gk_fill_rect(R1, 31); }, {P(R1), W(31)}},
      {"frame_round_rect", 0x68, [] { gk_frame_round_rect(R1, 16, 10); },
       {P(R1), W(16), W(10)}},
      {"fill_round_rect", 0x5C, [] { gk_fill_round_rect(R1, 16, 10, 5); },
       {P(R1), W(16), W(10), W(5)}},
      {"frame_oval", 0x62, [] { gk_frame_oval(R2); }, {P(R2)}},
      {"fill_oval", 0x56, [] { gk_fill_oval(R2, 1); }, {P(R2), W(1)}},
      {"frame_poly", 0x64, [] { gk_frame_poly(RANGE, VERTICES); },
       {W(1), P(RANGE), P(VERTICES)}},
      {"fill_poly", 0x58, [] { gk_fill_poly(RANGE, VERTICES, 9); },
       {W(1), P(RANGE), P(VERTICES), W(9)}},
      {"image_size", 0x8E, [] { gk_image_size(R1); }, {P(R1)}},
      {"save_image", 0x140, [] { gk_save_image(R1, BUF); }, {P(R1), F(BUF), F_SEG(BUF)}},
      {"put_image", 0x1B0, [] { gk_put_image(R1, BUF); }, {P(R1), F(BUF), F_SEG(BUF)}},
      {"copy_bits", 0x18, [] { gk_copy_bits(BUF, BUF2, R1, R2, R3, 0); },
       {F(BUF), F_SEG(BUF), F(BUF2), F_SEG(BUF2), P(R1), P(R2), P(R3), W(0)}},
      {"stretch_bits", 0x1BA, [] { gk_stretch_bits(BUF2, BUF, R3, R2, R1, 6); },
       {F(BUF2), F_SEG(BUF2), F(BUF), F_SEG(BUF), P(R3), P(R2), P(R1), W(6)}},
      {"set_font", 0x154, [] { gk_set_font(BUF); }, {F(BUF), F_SEG(BUF)}},
      {"load_font", 0x4C, [] { gk_load_font("ROMAN.VEC", BUF, 8364); },
       {S("ROMAN.VEC"), W(127), F(BUF), F_SEG(BUF), W(8364)}},
      {"check_font", 0x4A, [] { gk_check_font(BUF, 2656); }, {F(BUF), F_SEG(BUF), W(2656)}},
      {"draw_char", 0x2C, [] { gk_draw_char('A'); }, {W('A')}},
      {"draw_string", 0x2E, [] { gk_draw_string("Key ENTER"); }, {S("Key ENTER"), W(127)}},
      {"draw_text buffer", 0x30, [] { gk_draw_text(BUF2, 0, 40); },
       {F(BUF2), F_SEG(BUF2), W(127), W(0), W(40)}},
      {"draw_text string", 0x30, [] { gk_draw_text("abcdef", 2, 3); },
       {S("abcdef"), W(127), W(2), W(3)}},
      {"set_text_face", 0x188, [] { gk_set_text_face(FACE_PROPORTIONAL | FACE_BOLD); },
       {W(0x81)}},
      {"set_text_mode", 0x18C, [] { gk_set_text_mode(1); }, {W(1)}},
      {"set_text_path", 0x18E, [] { gk_set_text_path(2700); }, {W(2700)}},
      {"set_text_slant", 0x194, [] { gk_set_text_slant(-150); }, {W(-150)}},
      {"set_text_angle", 0x184, [] { gk_set_text_angle(0); }, {W(0)}},
      {"set_char_size", 0x192, [] { gk_set_char_size(18, 24); }, {W(18), W(24)}},
      {"set_underline", 0x198, [] { gk_set_underline(3); }, {W(3)}},
      {"set_underline_gap", 0x190, [] { gk_set_underline_gap(2); }, {W(2)}},
      {"find_files", 0x4E, [] { gk_find_files("*.PAG", BUF, 200); },
       {S("*.PAG"), W(127), F(BUF), F_SEG(BUF), W(200)}},
  };
  for (const Case& k : cases) {
    // The kernel checks the pointed-to bytes while the call is in progress.
    std::vector<uint16_t> expected;
    // Pairs the index of a pointer's first word with the bytes expected behind it. For fill_poly
    // the expected words become 1, 0, 0, 0, 0, 9, with pointers at indexes 1 and 3.
    std::vector<std::pair<size_t, std::vector<uint8_t>>> pointers;
    for (const Arg& a : k.args) {
      if (a.pointer) {
        pointers.emplace_back(expected.size(), a.bytes);
        // Two placeholders for offset and segment. The binding picks the address, so they only
        // keep the count and later indexes right; the comparison below skips them.
        expected.push_back(0);
        expected.push_back(0);
      } else {
        expected.push_back(a.word);
      }
    }
    // Set anew for each case because it captures this iteration's locals by reference.
    respond = [&](const Call& call) {
      for (const auto& [index, bytes] : pointers) {
        // With too few words, far_at would throw inside the kernel call. Returning here leaves the
        // mismatch to the size assertion below.
        if (index + 1 >= call.words.size()) return;
        const auto got = mem.span(far_at(call, index), uint32_t(bytes.size()));
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), got.begin()))
            << k.name << ": record behind the pointer at word " << index;
      }
    };
    const Call call = run(k.call);
    EXPECT_EQ(call.bx, k.op) << k.name;
    EXPECT_EQ(call.ax, 0) << k.name;
    EXPECT_EQ(call.ds, 0) << k.name;
    // An assertion rather than an expectation, since the loop below indexes call.words by the
    // expected size. A mismatch therefore ends the test and skips the remaining cases.
    ASSERT_EQ(call.words.size(), expected.size()) << k.name;
    for (size_t i = 0; i < expected.size(); ++i) {
      const bool is_pointer = std::any_of(pointers.begin(), pointers.end(), [&](const auto& p) {
        return i == p.first || i == p.first + 1;
      });
      if (!is_pointer) {
        EXPECT_EQ(call.words[i], expected[i]) << k.name << " word " << i;
      }
    }
    EXPECT_EQ(cpu.regs.sp, caller_sp) << k.name << ": the words are dropped";
  }
}

TEST_F(RecordingKernel, CallerRegistersSurviveAndResultsComeBack) {
  // Plays a kernel that preserves nothing: the binding itself has to put BP, DS, SI and DI back.
  // AX and DX carry the result.
  respond = [&](const Call&) {
    cpu.regs.bp = 0xDEAD;
    cpu.regs.ds = 0xBEEF;
    cpu.regs.si = 0x1111;
    cpu.regs.di = 0x2222;
    cpu.regs.ax = 0x2345;
    cpu.regs.dx = 0x0001;
  };
  cpu.regs.bp = 0x0B0B;
  cpu.regs.ds = 0x0D0D;
  cpu.regs.si = 0x0505;
  cpu.regs.di = 0x0D1D;
  // A 32-bit result is DX:AX, so DX 0x0001 and AX 0x2345 give 0x12345.
  EXPECT_EQ(run([] { EXPECT_EQ(gk_image_size(R1), 0x12345); }).bx, 0x8E);
  EXPECT_EQ(cpu.regs.bp, 0x0B0B);
  EXPECT_EQ(cpu.regs.ds, 0x0D0D);
  EXPECT_EQ(cpu.regs.si, 0x0505);
  EXPECT_EQ(cpu.regs.di, 0x0D1D);
  EXPECT_EQ(cpu.regs.sp, caller_sp);
  // DX still holds 1 here, so a binding that wrongly joined it to a 16-bit result would give
  // 0x12345.
  run([] { EXPECT_EQ(gk_point_in_rect(PT, R1), 0x2345) << "AX only for 16 bits"; });
}

TEST_F(RecordingKernel, RecordsTheKernelFillsAreCopiedBack) {
  respond = [&](const Call& call) {
    switch (call.bx) {
      case 0x14A:
        mem.write_record(far_at(call, 0).linear(), KernelRect{0, 0, 639, 199});
        break;
      case 0x84:
        mem.write_far(far_at(call, 0), FarPtr{0x0020, 0x7000});
        break;
      // Three far pointers at two words each start at words 0, 2 and 4. The distinct values show
      // that each output reaches its own variable.
      case 0x142:
        mem.write16(far_at(call, 0), 123);
        mem.write16(far_at(call, 2), 45);
        mem.write16(far_at(call, 4), uint16_t(MOUSE_LEFT));
        break;
      case 0xA8:
        // key_event passes a plain word first, so its record pointer starts at word 1.
        mem.write16(far_at(call, 1), 0x1C0D);
        cpu.regs.ax = 1;
        break;
    }
  };
  KernelRect screen;
  run([&] { gk_open_screen(screen); });
  EXPECT_EQ(screen, (KernelRect{0, 0, 639, 199}));
  FarPtr bitmap;
  run([&] { gk_get_screen_bitmap(bitmap); });
  EXPECT_EQ(bitmap, (FarPtr{0x0020, 0x7000}));
  int16_t x = 0, y = 0;
  MouseButtons b = -1;
  run([&] { gk_read_mouse(x, y, b); });
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  EXPECT_EQ(b, MOUSE_LEFT);
  KeyEventRecord key;
  run([&] { EXPECT_EQ(gk_key_event(key), 1); });
  EXPECT_EQ(key.key_code(), 0x1C0D);
}

TEST_F(RecordingKernel, InitCallsNothingWithoutTheSignature) {
  struct Case {
    const char* name;
    FarPtr vector;
    uint16_t word_before;
  } cases[] = {
      {"wrong word before the entry", ENTRY, 0xFADF},
      {"null vector", FarPtr{0, 0}, KERNEL_SIGNATURE},
  };
  for (const Case& k : cases) {
    // Vector and word are both rewritten for each case, so only one condition is broken at a time:
    // the null vector is tried with the right signature still in place.
    cpu.set_vector(KERNEL_VECTOR, k.vector);
    mem.write16(ENTRY.linear() - 2, k.word_before);
    calls.clear();
    EXPECT_EQ(gk_init(), -1) << k.name;
    EXPECT_TRUE(calls.empty()) << k.name;
  }
}

TEST_F(RecordingKernel, ScratchOverflowIsAnErrorAndCallsNothing) {
  // Attaching again replaces the 512-byte area from SetUp with one of 12 bytes.
  gk_attach(cpu, SCRATCH, 12);
  calls.clear();
  EXPECT_THROW(gk_draw_string("longer than twelve bytes"), GkBindingError);
  EXPECT_TRUE(calls.empty());
  EXPECT_THROW(gk_copy_bits(BUF, BUF2, R1, R2, R3, 0), GkBindingError) << "3 rects: 24 bytes";
  // Nine characters and the terminating zero take 10 of the 12 bytes. This succeeds only if the
  // failed calls before it left none of the area in use.
  run([] { gk_draw_string("fits here"); });
  // 0xFF00 + 0x200 is 0x10100, past the last offset of a segment.
  EXPECT_THROW(gk_attach(cpu, FarPtr{0xFF00, 0x3000}, 0x200), GkBindingError)
      << "the area must not wrap its segment";
}

TEST_F(RecordingKernel, ACallFromInsideAKernelCallKeepsTheOuterRecords) {
  // As when a critical-error box is drawn while a directory search runs.
  std::vector<uint8_t> inner_rect;
  respond = [&](const Call& call) {
    // The nested frame_rect call enters this same responder; returning for it stops the recursion
    // after one level.
    if (call.bx != 0x142) return;
    mem.write16(far_at(call, 0), 7);
    mem.write16(far_at(call, 2), 8);
    mem.write16(far_at(call, 4), 1);
    const uint16_t outer_sp = caller_sp;
    // The inner binding starts from the stack pointer inside the outer call. Without this the
    // recording loop would also take the outer return address and arguments for words of the inner
    // call.
    caller_sp = cpu.regs.sp;
    gk_frame_rect(R1);
    caller_sp = outer_sp;
  };
  int16_t x = 0, y = 0;
  MouseButtons b = 0;
  // Done by hand instead of through run, which expects exactly one call.
  calls.clear();
  caller_sp = cpu.regs.sp;
  gk_read_mouse(x, y, b);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].bx, 0x66);
  EXPECT_EQ(mem.read_record<KernelRect>(far_at(calls[1], 0).linear()), R1);
  // The outputs were written before the inner call and are copied back after it, so these values
  // survive only if the inner rectangle was placed clear of the outer records.
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace vellomatic
