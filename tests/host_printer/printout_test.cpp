// SPDX-License-Identifier: MIT
// Whole printouts: where one ends and what it holds, and how the sender
// hands them to a destination, keeps those not taken and reports.

#include <gtest/gtest.h>

#include <fstream>

#include "host/printer/printout_collector.h"
#include "host/printer/printout_sender.h"
#include "host/testing/temp_folder.h"
#include "tests/printer/stream.h"

namespace host {
namespace {

using printer::testing::Bytes;
using printer::testing::image;
using printer::testing::operator+;

constexpr uint8_t ESC = 0x1B, CR = 0x0D, LF = 0x0A, FF = 0x0C;

const Bytes INK = Bytes{ESC, '3', 24} + image('L', Bytes(200, 0xFF)) + Bytes{CR, LF};
const Bytes WAIT{};  // a step of no bytes: the PC waits

Bytes repeated(const Bytes& b, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out = out + b;
  return out;
}

// Printouts as the count of sheets in each.
std::vector<size_t> sheet_counts(PrintoutCollector& c, const std::vector<Bytes>& steps) {
  for (const Bytes& step : steps) {
    if (step.empty()) c.settle();
    for (uint8_t b : step) c.feed(b);
  }
  std::vector<size_t> counts;
  for (const Printout& p : c.take()) counts.push_back(p.sheets.size());
  return counts;
}

TEST(printout_collector, APrintoutEndsAtAFormFeedOrOnceThePcWaitsAfterItsLastByte) {
  struct Case {
    const char* name;
    std::vector<Bytes> steps;
    std::vector<size_t> printouts;
  };
  // Feeds of 1/18 in by ESC "J" 12 (the byte of a form feed) from the
  // eighth inch take the head past the perforation.
  const Bytes past_perforation = repeated(Bytes{LF}, 72) + repeated(Bytes{ESC, 'J', FF}, 60);
  const Case cases[] = {
      {"ink, then two waits", {INK, WAIT, WAIT}, {1}},
      {"one wait is not the end", {INK, WAIT}, {}},
      {"bytes between the waits go on", {INK, WAIT, INK, WAIT, INK, WAIT, WAIT}, {1}},
      {"a form feed ends it at once", {INK + Bytes{FF}}, {1}},
      {"each form feed a printout", {INK + Bytes{FF} + INK + Bytes{FF}}, {1, 1}},
      {"two sheets in one", {INK + past_perforation + INK, WAIT, WAIT}, {2}},
      {"no dot, no printout", {Bytes{CR, LF, LF, FF}, WAIT, WAIT}, {}},
      {"two printouts", {INK, WAIT, WAIT, INK, WAIT, WAIT}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintoutCollector collector(printer::Model::Epson1920);
    EXPECT_EQ(sheet_counts(collector, c.steps), c.printouts);
  }
}

// The next printout starts at the top of a fresh sheet, however far down
// the last one ended, and the end of the session ends the one under way.
TEST(printout_collector, EachPrintoutStartsAtTheTopOfASheet) {
  PrintoutCollector collector(printer::Model::Epson1920);
  for (const Bytes& step : {INK + repeated(Bytes{LF}, 30) + INK, WAIT, WAIT, INK})
    if (step.empty()) {
      collector.settle();
    } else {
      for (uint8_t b : step) collector.feed(b);
    }
  collector.finish();
  const std::vector<Printout> printouts = collector.take();
  ASSERT_EQ(printouts.size(), 2u);
  ASSERT_EQ(printouts[0].sheets.size(), 1u);
  ASSERT_EQ(printouts[1].sheets.size(), 1u);
  EXPECT_EQ(printouts[0].sheets[0].sheet.strikes.size(), 2u);
  EXPECT_EQ(printouts[1].sheets[0].sheet.strikes.at(0).y, printouts[0].sheets[0].sheet.strikes.at(0).y);
}

// A destination that takes or refuses what it is sent, as told.
struct FakeDestination final : PrintoutDestination {
  std::filesystem::path where;
  std::optional<std::string>* trouble_now;
  bool* refuse;
  std::vector<std::string>* titles;

  std::optional<std::string> trouble() override { return *trouble_now; }
  std::filesystem::path folder() const override { return where; }
  std::string send(const std::filesystem::path& pdf, const std::string& title) override {
    if (*trouble_now) throw PrintoutRefused(**trouble_now);
    if (*refuse) throw PrintoutRefused("refused");
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    titles->push_back(title);
    return "sent " + pdf.filename().string();
  }
  bool keeps_sent() const override { return false; }
};

struct PrintoutSenderTest : ::testing::Test {
  testing::TempFolder folder;
  std::optional<std::string> trouble;
  bool refuse = false;
  std::vector<std::string> titles;

  std::unique_ptr<PrintoutSender> sender() {
    auto d = std::make_unique<FakeDestination>();
    d->where = folder.path() / "kept";
    d->trouble_now = &trouble;
    d->refuse = &refuse;
    d->titles = &titles;
    return std::make_unique<PrintoutSender>(std::move(d), std::chrono::milliseconds(0));
  }
  static Printout printout() {
    printer::testing::KeptSheets k;
    k.feed(INK);
    return {{{1, k.finish().at(0)}}};
  }
  size_t kept() const {
    const auto kept = folder.path() / "kept";
    return std::filesystem::exists(kept) ? size_t(std::distance(std::filesystem::directory_iterator(kept), {})) : 0;
  }
};

TEST_F(PrintoutSenderTest, APrintoutSentLeavesNoFileAndOneRefusedStays) {
  auto s = sender();
  s->send(printout());
  SenderReport r = s->drain();
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_EQ(r.said[0].rfind("sent vellomatic-", 0), 0u) << r.said[0];
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].rfind("vellomatic 20", 0), 0u) << titles[0];
  EXPECT_EQ(kept(), 0u);
  EXPECT_TRUE(s->usable());

  refuse = true;
  s->send(printout());
  s->send(printout());
  r = s->drain();
  ASSERT_EQ(r.failures.size(), 2u);
  EXPECT_NE(r.failures[0], r.failures[1]) << "each printout a file of its own";
  for (const std::string& f : r.failures) {
    const std::string said = "refused; the printout is kept in " + (folder.path() / "kept").string() + "/vellomatic-";
    EXPECT_EQ(f.rfind(said, 0), 0u) << f;
  }
  EXPECT_EQ(kept(), 2u);
  EXPECT_FALSE(s->usable());
}

// Trouble found at the start is reported first and makes the destination
// unusable until a later look finds it gone; a printout sent meanwhile is
// kept, not sent.
TEST_F(PrintoutSenderTest, TroubleAtTheStartLastsUntilALookFindsItGone) {
  trouble = "no server";
  auto s = sender();
  EXPECT_FALSE(s->usable());
  s->send(printout());
  SenderReport r = s->drain();
  ASSERT_EQ(r.failures.size(), 2u);
  EXPECT_EQ(r.failures[0], "no server");
  EXPECT_EQ(r.failures[1].rfind("no server; the printout is kept in ", 0), 0u) << r.failures[1];
  EXPECT_TRUE(titles.empty());

  s->look_again();
  EXPECT_TRUE(s->drain().said.empty()) << "still in trouble";
  trouble.reset();
  s->look_again();
  r = s->drain();
  EXPECT_EQ(r.said, std::vector<std::string>{"printouts can be sent again"});
  EXPECT_TRUE(s->usable());
}

}  // namespace
}  // namespace host
