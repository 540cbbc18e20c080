// SPDX-License-Identifier: MIT
// What the user sees and does while a job runs: the printer error box at
// the start and after a failed pass, the copy counter, pause and abort from
// the keyboard, and the screen-print key inside an open box.

#include <gtest/gtest.h>

#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"
#include "programs/print/selection_rect.h"
#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::PrintPc;

bool shows_printer_error(PrintPc& v) {
  return v.shows(30, 4, "!! PRINTER error !!") &&
         v.shows(22, 6, "The printer did not respond correctly.") &&
         v.shows(22, 7, "It may be 'OFF'  or  'OUT OF PAPER.'") && v.shows(30, 9, "Key ENTER to resume");
}

host::testing::BootOptions printer_off_line() {
  host::testing::BootOptions options;
  options.printer = pc::PrinterStatus::OffLine;
  return options;
}

// The window of a blank page, without any box left on it.
void expect_blank_window(PrintPc& v) { EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS))); }

void print_empty_region() {
  print_settings.layout = FREE_FORM;
  selection_rects.working_rect = make_selection_rect(160, 24, 480, 40);
  print_region_job();
  leave_menu();  // the caller's
}

TEST(print_boxes, PrinterOffLineAtTheStartShowsTheBoxAndSendsNothing) {
  struct Case {
    const char* name;
    void (*run)();
  };
  const Case cases[] = {
      {"full page", [] { print_full_page_job(); }},
      {"full page, three copies",
       [] {
         print_settings.copies = 3;
         print_full_page_job();
       }},
      {"region, two copies",
       [] {
         print_settings.copies = 2;
         print_empty_region();
       }},
      {"landscape", [] { print_landscape(); }},
      {"full screen", [] { print_screen(true); }},
      {"screen-print key", [] { print_screen(false); }},
      {"form feed", [] { form_feed(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPc v(printer_off_line());
    v.start().job(c.run);
    v.then([&] {
      EXPECT_TRUE(shows_printer_error(v));
      EXPECT_FALSE(v.shows(34, 4, "Copy Counter")) << "the counter is taken off under the box";
    });
    v.key("Esc Space").then([&] { EXPECT_TRUE(shows_printer_error(v)) << "only Enter closes it"; });
    v.key("Enter").then([&] {
      expect_blank_window(v);
      EXPECT_EQ(print_job.pass_index, PASS_ABORTED);
    });
    v.finish().run_to_exit();
    EXPECT_TRUE(v.printed().empty());
    // The region job sends its feed between copies whatever the printer says;
    // a printer that is off line takes none of it.
  }
}

// An output that keeps `room` bytes and then fails, as a full disk does.
struct FillingOutput : pc::PrinterOutput {
  size_t room;
  explicit FillingOutput(size_t r) : room(r) {}
  bool take(uint8_t) override { return room > 0 && room-- > 0; }
  bool ready() override { return room > 0; }
};

// The output fills up in the third pass: that pass ends, nothing more is
// sent (no feed to the end of the sheet, no second copy), and the box says
// so.
TEST(print_boxes, PrinterFailingMidJobStopsAfterThePassThenShowsTheBox) {
  PrintPc v;
  FillingOutput output(25);
  v.pc.machine().printer().set_output(&output);
  v.start().job([&] {
    print_settings.copies = 2;
    print_full_page_job();
  });
  v.then([&] { EXPECT_TRUE(shows_printer_error(v)); });
  v.key("Enter").then([&] {
    expect_blank_window(v);
    EXPECT_EQ(print_job.copies_done, 1) << "no second copy";
  });
  v.finish().run_to_exit();
  EXPECT_EQ(v.printed().size(), 25u);
}

TEST(print_boxes, EscAndSpaceBetweenPasses) {
  struct Case {
    const char* keys;
    bool finished;  // the feed to the end of the sheet went out
  };
  const Case cases[] = {{"Esc", false}, {"Space Enter", true}, {"Space a", true}, {"Space Esc", false}};
  Bytes whole;
  {
    PrintPc v;
    v.start().job([] { print_full_page_job(); });
    v.finish().run_to_exit();
    whole = v.printed();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PrintPc v;
    v.start().type_ahead(c.keys).job([] { print_full_page_job(); });
    v.finish().run_to_exit();
    if (c.finished) {
      EXPECT_EQ(v.printed(), whole) << "the job goes on where it paused";
    } else {
      EXPECT_LT(v.printed().size(), whole.size() / 10) << "aborted after the first passes";
      EXPECT_EQ(Bytes(v.printed().begin(), v.printed().begin() + 10),
                Bytes(whole.begin(), whole.begin() + 10));
    }
  }
}

TEST(print_boxes, CopyCounterCountsTheCopies) {
  PrintPc v;
  v.start().job([&] {
    print_settings.copies = 12;
    print_settings.layout = FREE_FORM;
    // No pass: the copies still count.
    selection_rects.working_rect = make_selection_rect(160, 24, 480, 28);
    print_region_job();
  });
  v.then([&] {
    EXPECT_TRUE(v.shows(34, 4, "Copy Counter"));
    EXPECT_TRUE(v.shows(29, 6, "Total  Requested:"));
    EXPECT_TRUE(v.shows(46, 6, "012"));
    EXPECT_TRUE(v.shows(29, 7, "Number Completed:"));
    EXPECT_TRUE(v.shows(46, 7, "012"));
    EXPECT_TRUE(v.shows(26, 9, "SPACE to pause / ESC to exit"));
    EXPECT_TRUE(v.shows(25, 10, "After pause, resume with Enter"));
  });
  v.job([] { leave_menu(); }).then([&] { expect_blank_window(v); });
  v.finish().run_to_exit();
}

// The screen-print key in the help box prints the box as shown, and the box
// still closes onto the window it was opened over.
TEST(print_boxes, ScreenPrintKeyInsideABoxKeepsItsBackground) {
  PrintPc v;
  v.start().key("F10 Ctrl+PrtSc").then([&] {
    EXPECT_FALSE(v.printed().empty());
    EXPECT_TRUE(v.shows(24, 1, "Text Handler / System operations")) << "the box is still up";
  });
  v.key("Enter").then([&] { expect_blank_window(v); });
  v.finish().run_to_exit();
  // 24 passes; the box's frame reaches across, so the first passes are wide.
  const Bytes& out = v.printed();
  size_t passes = 0;
  for (size_t i = 0; i + 2 < out.size(); ++i)
    if (out[i] == 0x1B && out[i + 1] == 'A' && out[i + 2] == 8) ++passes;
  EXPECT_EQ(passes, 24u);
  EXPECT_GT(out.size(), 24u * 300);
}

// The key again inside the error box finds the printer still off line: no
// second box over the first, and every box still closes onto its own
// background.
TEST(print_boxes, ScreenPrintKeyWithThePrinterOffLineKeepsTheBoxBackground) {
  PrintPc v(printer_off_line());
  v.start().key("F10 Ctrl+PrtSc").then([&] { EXPECT_TRUE(shows_printer_error(v)); });
  v.key("Ctrl+PrtSc").then([&] { EXPECT_TRUE(shows_printer_error(v)); });
  v.key("Enter").then([&] {
    reset_text_attributes();  // the error box left the text mode's attributes set
    EXPECT_TRUE(v.shows(24, 1, "Text Handler / System operations"));
  });
  v.key("Enter").then([&] { expect_blank_window(v); });
  v.finish().run_to_exit();
  EXPECT_TRUE(v.printed().empty());
}

}  // namespace
}  // namespace vellomatic
