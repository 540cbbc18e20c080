// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/fonts_folder.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "programs/core/program.h"
#include "programs/draw/graphics_menus.h"
#include "programs/draw/graphics_state.h"
#include "programs/files/critical_error.h"
#include "programs/files/disk_state.h"
#include "programs/files/file_box.h"
#include "programs/print/print_job.h"
#include "programs/print/print_settings.h"
#include "programs/print/selection_rect.h"
#include "programs/transform/rotation.h"
#include "programs/transform/shifter.h"
#include "programs/kernel/gk.h"
#include "programs/text/text_settings.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

// What passes through the kernel's entry and through int 21h, recorded by
// routines that note the call and then jump on to the real entry, so the
// program runs exactly as it would without them.
struct Call {
  char kind;  // 'k' a kernel operation (BX), 'd' a DOS function (AH)
  uint16_t code;
  uint16_t bx;
};

class CallRecorder {
 public:
  explicit CallRecorder(pc::Machine& machine) {
    pc::Cpu& cpu = machine.cpu();
    const pc::FarPtr kernel = cpu.vector(KERNEL_VECTOR);
    const pc::FarPtr dos = cpu.vector(0x21);
    // The kernel binding looks for FADEh in the word before the entry: the
    // first routine is a spacer whose free bytes carry it.
    const pc::FarPtr spacer = machine.add_rom_routine("spacer", [](pc::Cpu&) { return pc::NativeReturn::Retf; });
    machine.memory().write16(spacer.linear() + 2, KERNEL_SIGNATURE);
    const pc::FarPtr kernel_tap = machine.add_rom_routine("kernel tap", [this, kernel](pc::Cpu& c) {
      calls.push_back({'k', c.regs.bx, 0});
      return jump(c, kernel);
    });
    const pc::FarPtr dos_tap = machine.add_rom_routine("dos tap", [this, dos](pc::Cpu& c) {
      calls.push_back({'d', c.regs.ah(), c.regs.bx});
      return jump(c, dos);
    });
    cpu.set_vector(KERNEL_VECTOR, kernel_tap);
    cpu.set_vector(0x21, dos_tap);
  }

  std::vector<Call> calls;

  // Where each of `wanted` comes, in order, after the one before; -1 when
  // it does not come.
  std::vector<long> positions(const std::vector<Call>& wanted) const {
    std::vector<long> out;
    size_t from = 0;
    for (const Call& w : wanted) {
      long found = -1;
      for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].kind == w.kind && calls[i].code == w.code && (w.bx == 0 || calls[i].bx == w.bx)) {
          found = long(i);
          from = i + 1;
          break;
        }
      out.push_back(found);
    }
    return out;
  }

 private:
  static pc::NativeReturn jump(pc::Cpu& c, pc::FarPtr to) {
    c.regs.cs = to.segment;
    c.regs.ip = to.offset;
    return pc::NativeReturn::Jump;
  }
};

constexpr uint16_t paragraphs(uint32_t bytes) { return uint16_t((bytes + 15) / 16); }

TEST(startup, StartsAndShutsDownInOrder) {
  VellomaticPc v;
  CallRecorder recorder(v.pc.machine());
  v.start().finish().run_to_exit();

  const std::vector<Call> startup = {
      {'d', 0x48, paragraphs(KERNEL_SCRATCH_SIZE)},
      {'k', 0x94, 0},  {'k', 0x14A, 0}, {'k', 0x152, 0}, {'k', 0x40, 0}, {'k', 0x84, 0},
      {'d', 0x48, paragraphs(CRITICAL_ERROR_MEMORY_BYTES)}, {'d', 0x25, 0},
      {'d', 0x48, paragraphs(PAGE_BYTES)},
      {'d', 0x48, paragraphs(STROKED_FONT_SIZE)},
      {'d', 0x48, paragraphs(DEFAULT_MAP_FONT_SIZE)},
      {'d', 0x48, paragraphs(WORK_BUFFER_SIZE)},
      {'d', 0x48, paragraphs(SCREEN_SAVE_SIZE)},
      {'d', 0x48, paragraphs(ELECTED_MAP_FONT_SIZE)},
      {'k', 0x96, 0},  {'k', 0xB4, 0},  {'k', 0x144, 0},
      {'k', 0x4C, 0},  {'k', 0x4C, 0},  {'k', 0x4C, 0},
      {'d', 0x49, 0},  {'k', 0x10, 0},  {'k', 0x176, 0}, {'k', 0x152, 0},
  };
  const std::vector<long> at = recorder.positions(startup);
  for (size_t i = 0; i < at.size(); ++i)
    EXPECT_GE(at[i], 0) << "call " << i << " (" << startup[i].kind << std::hex << startup[i].code
                        << ") missing or out of order";
  EXPECT_EQ(std::find_if(recorder.calls.begin(), recorder.calls.end(),
                         [](const Call& c) { return c.kind == 'k'; }) -
                recorder.calls.begin(),
            at[1])
      << "gk_init is the first kernel call";
  size_t kernel_calls_after_input_mode = 0;
  for (size_t i = size_t(at.back()) + 1; i < recorder.calls.size(); ++i)
    kernel_calls_after_input_mode += recorder.calls[i].kind == 'k';
  EXPECT_EQ(kernel_calls_after_input_mode, 0u) << "gk_set_input_mode(0) is the last kernel call";
  EXPECT_EQ(v.memory().read8(0x449), 3) << "the PC is back in text mode";
}

// Takes all of DOS's free memory but `kept` bytes, so the program that runs
// after it meets a DOS that refuses its larger blocks.
void hold_memory_but(pc::Cpu& cpu, uint32_t kept) {
  cpu.regs.set_ah(0x48);
  cpu.regs.bx = 0xFFFF;
  cpu.int_call(0x21);
  const uint16_t largest = cpu.regs.bx;
  cpu.regs.set_ah(0x48);
  cpu.regs.bx = uint16_t(largest - kept / 16);
  cpu.int_call(0x21);
}

// Without a kernel, without its fonts, or without the memory for its page,
// the program says so in one line on the text screen and ends with a status
// of its own.
TEST(startup, EndsWithAMessageWithoutKernelFontsOrMemory) {
  struct Case {
    bool kernel, fonts, memory;
    int status;
    const char* says;
  } cases[] = {{false, true, true, EXIT_NO_KERNEL, "graphics kernel"},
               {true, false, true, EXIT_MISSING_FONT, "SYSTEM08.FNT"},
               {true, true, false, EXIT_NO_MEMORY, "not enough memory"}};
  for (const Case& c : cases) {
    host::testing::BootOptions options;
    options.fonts = c.fonts;
    VellomaticPc v(options);
    if (!c.kernel) v.pc.machine().cpu().set_vector(KERNEL_VECTOR, pc::FarPtr{});
    v.pc.session().dos().register_program("CRAMPED", [&c](pc::dos::Process& process) {
      if (!c.memory) hold_memory_but(process.machine().cpu(), 48 * 1024);
      return vellomatic_main(process);
    });
    const auto code = v.pc.run("cramped");
    ASSERT_TRUE(code.has_value()) << c.says;
    EXPECT_EQ(*code, c.status) << c.says;
    EXPECT_NE(v.pc.console().find(c.says), std::string::npos) << v.pc.console();
    EXPECT_EQ(v.memory().read8(0x449), 3) << "the PC is in text mode";
  }
}

// A default font that is there but is no font image of its slot's kind is
// refused like a missing one, before anything is drawn with it.
TEST(startup, RefusesADefaultFontThatIsNotAValidImage) {
  const std::filesystem::path shipped = host::source_fonts_folder();
  auto bytes_of = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string random(2656, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) >> 3);
  std::string wide_cell = bytes_of(shipped / "A1210.FNT");
  ASSERT_GT(wide_cell.size(), 96u);
  wide_cell[86] = char(200);  // a cell width the kernel does not draw
  const struct {
    const char* file;
    std::string bytes;
  } cases[] = {{"SYSTEM08.FNT", random},
               {"SYSTEM08.FNT", bytes_of(shipped / "ROMAN.VEC")},
               {"ROMAN.VEC", bytes_of(shipped / "SYSTEM08.FNT")},
               {"A1210.FNT", wide_cell}};
  for (const auto& c : cases) {
    VellomaticPc v;
    std::ofstream(v.pc.drive_c() / c.file, std::ios::binary) << c.bytes;
    const auto code = v.pc.run("vellomatic");
    ASSERT_TRUE(code.has_value()) << c.file;
    EXPECT_EQ(*code, EXIT_MISSING_FONT) << c.file;
    EXPECT_NE(v.pc.console().find("cannot load its fonts"), std::string::npos) << v.pc.console();
  }
}

TEST(startup, TitleLeavesOnAnyKeyAndEnterTakesTheFirstMouseLine) {
  VellomaticPc v;
  v.key("Q").then([&] {
    // The mouse menu is up: its frame runs along row 32 from x 80.
    EXPECT_NE(v.screen_byte(32, 12), 0) << "the mouse menu is drawn after a key that is not ENTER";
  });
  v.key("Enter").then([&] {
    EXPECT_EQ(program_state.mouse_choice, 0) << "ENTER without an F key keeps F1";
    EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS))) << "the window is blank";
    EXPECT_EQ(v.screen_byte(188, 0), 0xFF) << "the status line's rule";
    EXPECT_EQ(text_x, 0);
    EXPECT_EQ(text_y, 8);
  });
  v.finish().run_to_exit();
}

TEST(startup, MouseMenuKeysMoveTheChoice) {
  struct Case {
    const char* keys;
    int16_t choice;
  } cases[] = {{"F3", 2}, {"F6", 5}, {"F7", NO_MOUSE_CHOICE}, {"F7 F2", 1}};
  for (const Case& c : cases) {
    VellomaticPc v;
    v.key("Space").key(c.keys).key("Enter");
    v.then([&] { EXPECT_EQ(program_state.mouse_choice, c.choice) << c.keys; });
    v.finish().run_to_exit();
  }
}

// Moving the arrow clears the arrow's column only: every line's "F" keeps
// its first dot column (x 101).
TEST(startup, MovingTheArrowLeavesTheLinesWhole) {
  constexpr int F_COLUMN = 101;
  auto column = [](VellomaticPc& v) {
    std::vector<bool> dots;
    for (int y = 58; y <= 120; ++y) dots.push_back(v.pc.dot(F_COLUMN, y));
    return dots;
  };
  VellomaticPc v;
  std::vector<bool> before;
  v.key("Space").then([&] { before = column(v); });
  v.key("F4").then([&] {
    EXPECT_NE(std::count(before.begin(), before.end(), true), 0) << "the F's are drawn";
    EXPECT_EQ(column(v), before);
  });
  v.key("Enter").finish().run_to_exit();
}

// Switching modes many times keeps working; each return to the text mode
// starts afresh.
TEST(startup, ModesAlternateWithoutNesting) {
  VellomaticPc v;
  v.start();
  for (int i = 0; i < 200; ++i) v.key("F1 F1");
  v.then([&] {
    EXPECT_EQ(program_state.mode_request, 0);
    EXPECT_EQ(v.screen_byte(188, 0), 0xFF);
  });
  v.finish().run_to_exit();
}

TEST(startup, ExitBoxEnterContinuesWithThePage) {
  VellomaticPc v;
  std::vector<uint8_t> typed;
  v.start().type("Page").then([&] { typed = v.window_lines(0, 16); });
  v.key("Ctrl+End Enter").then([&] {
    EXPECT_EQ(program_state.mode_request, 0);
    EXPECT_EQ(v.window_lines(0, 16), typed) << "the screen is redrawn from the page";
    EXPECT_EQ(v.page_rows(0, 16, 0), typed) << "the box brought the page up to date";
  });
  v.finish().run_to_exit();
}

// Two PCs in one process: whatever the first run left in the program's
// records, the second starts from their start values.
TEST(startup, ASecondRunStartsAfresh) {
  struct Record {
    const char* name;
    std::function<void()> change;
    std::function<bool()> fresh;
  };
  const Record records[] = {
      {"graphics state", [] { graphics_state.pen_width = 9; },
       [] { return graphics_state.pen_width == 1; }},
      {"menu choices", [] { menu_choices.tool_choice = KEY_F5; },
       [] { return menu_choices.tool_choice == KEY_F1; }},
      {"print settings", [] { print_settings.copies = 7; },
       [] { return print_settings.copies == 1; }},
      {"print job", [] { print_job.copies_done = 3; }, [] { return print_job.copies_done == 0; }},
      {"selection rectangles", [] { selection_rects.icon_rect.left = 0; },
       [] { return selection_rects.icon_rect == ICON_RECT_START; }},
      {"disk state", [] { disk_state.load_kind = LOAD_TEXT80; },
       [] { return disk_state.load_kind == LOAD_PAGE; }},
      {"file box", [] { file_box.name_length = 5; }, [] { return file_box.name_length == 0; }},
      {"rotation", [] { rotation_settings.rotation_angle = 2; },
       [] { return rotation_settings.rotation_angle == 0; }},
      {"shifter", [] { shifter_state.shifter_x = 300; },
       [] { return shifter_state.shifter_x == 0; }},
      {"program loop", [] { program_state.mouse_choice = 3; },
       [] { return program_state.mouse_choice == 0; }},
      {"critical-error flag", [] { critical_error_flag = CRITICAL_ERROR_SEEN; },
       [] { return critical_error_flag == 0; }},
  };
  {
    VellomaticPc first;
    first.start().then([&] {
      for (const Record& r : records) r.change();
    });
    first.finish().run_to_exit();
  }
  VellomaticPc second;
  second.pc.then([&] {
    for (const Record& r : records) EXPECT_TRUE(r.fresh()) << r.name;
  });
  second.start().finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
