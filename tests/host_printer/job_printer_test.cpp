// SPDX-License-Identifier: MIT
// Printouts cut from LPT1's stream: where one ends (two waits without a
// byte between, or a form feed that brings a sheet out), which sheets it
// has, and the sheet a printout leaves in the fan-fold printer.

#include "host/printer/job_printer.h"

#include <gtest/gtest.h>

#include "tests/printer/stream.h"

namespace host {
namespace {

using printer::testing::Bytes;
using printer::testing::text;
using printer::testing::operator+;

constexpr uint8_t ESC = 0x1B, LF = 0x0A, FF = 0x0C;

// A sheet of a printout: its number and how many strikes it has.
struct Had {
  size_t number, strikes;
  friend bool operator==(const Had&, const Had&) = default;
};
using Printouts = std::vector<std::vector<Had>>;

// One step of the PC: bytes printed, then `waits` waits.
struct Step {
  Bytes bytes;
  int waits = 2;
};

Bytes full_sheet() {
  Bytes b = Bytes{ESC, '3', 24} + text("A");
  for (int i = 0; i < 99; ++i) b.push_back(LF);
  return b;
}

Printouts play(const std::vector<Step>& steps, bool finish) {
  Printouts got;
  JobPrinter p(printer::Model::Epson960, [&](Printout&& out) {
    std::vector<Had> sheets;
    for (const NumberedSheet& s : out.sheets) sheets.push_back({s.number, s.sheet.strikes.size()});
    got.push_back(sheets);
  });
  for (const Step& s : steps) {
    for (uint8_t b : s.bytes) p.feed(b);
    for (int i = 0; i < s.waits; ++i) p.waited();
  }
  if (finish) p.finish();
  return got;
}

TEST(job_printer, PrintoutsEndWhereThePcStopsSending) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool finish;
    Printouts expected;
  };
  const Case cases[] = {
      {"nothing printed, no printout", {{{}, 3}}, true, {}},
      {"one wait is a pause between passes, not the end", {{text("A"), 1}, {text("B"), 1}}, false, {}},
      {"the second quiet wait ends it: the sheet as it stands", {{text("A"), 1}, {text("B"), 2}}, false,
       {{{1, 2}}}},
      {"the end of the session ends it", {{text("A"), 0}}, true, {{{1, 1}}}},
      {"a full sheet comes out; the blank one the paper ran onto is not given", {{full_sheet()}}, true,
       {{{1, 1}}}},
      {"the next printout goes on the same sheet and has both", {{text("A")}, {text("B")}}, false,
       {{{1, 1}}, {{1, 2}}}},
      {"a form feed ends it at once", {{text("A") + Bytes{FF} + text("B"), 0}}, true, {{{1, 1}}, {{2, 1}}}},
      {"a sheet fed out as it was given is not given again", {{text("A")}, {Bytes{FF}}}, true, {{{1, 1}}}},
      {"a sheet that gained ink since is", {{text("A")}, {text("B") + Bytes{FF}}}, true,
       {{{1, 1}}, {{1, 2}}}},
      {"blank paper fed out is no printout", {{Bytes{FF, FF}}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(play(c.steps, c.finish), c.expected);
  }
}

}  // namespace
}  // namespace host
