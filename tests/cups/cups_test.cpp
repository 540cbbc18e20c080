// SPDX-License-Identifier: MIT
// Printouts through a CUPS server of the tests' own (scripts/cupsd.sh, a
// cups-pdf queue): the PDFs it writes hold the same dots as the printer
// file of the same session; a queue stopped under a session keeps the
// printout and makes the program show its printer error; without a
// server, or without the destination named, the user is told so; and the
// desktop's choice prints to CUPS when it has a default destination, else
// to a PDF in the home folder.

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "host/fonts_folder.h"
#include "host/launcher/launch.h"
#include "host/printer/cups_destination.h"
#include "host/printer/printout_printer.h"
#include "host/testing/temp_folder.h"
#include "picture/png_reader.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The server scripts/cupsd.sh started, as its state file names it.
struct Server {
  std::string socket, queue, second;
  fs::path pdfs;
};

Server started_server() {
  const char* state = std::getenv("VELLO_CUPSD_STATE");
  if (!state) throw std::runtime_error("VELLO_CUPSD_STATE is not set: run these tests through ctest");
  std::ifstream in(state);
  if (!in) throw std::runtime_error(std::string("no CUPS server was started (") + state + " is missing)");
  std::map<std::string, std::string> v;
  for (std::string line; std::getline(in, line);)
    if (const size_t eq = line.find('='); eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
  return {v["SOCKET"], v["QUEUE"], v["SECOND"], v["PDFS"]};
}

struct Ran {
  int status;
  std::string err;
};

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The job numbers a launcher's messages name, in order.
std::vector<int> jobs_said(const std::string& err) {
  std::vector<int> jobs;
  const std::regex job("printout sent to [^ ]+ \\(job (\\d+)\\)");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), job); it != std::sregex_iterator(); ++it)
    jobs.push_back(std::stoi((*it)[1]));
  return jobs;
}

// A picture of a PDF's page as dots: grey below half is ink.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> ink;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y * width + x)]; }
  bool near(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(x + dx, y + dy)) return true;
    return false;
  }
  size_t count() const { return size_t(std::count(ink.begin(), ink.end(), true)); }
};

constexpr int RENDER_DPI = 100;

// Every page of `pdf`, rendered by pdftoppm.
std::vector<Mask> rendered(const fs::path& pdf, const fs::path& folder) {
  const fs::path prefix = folder / pdf.stem();
  EXPECT_EQ(run("pdftoppm -r " + std::to_string(RENDER_DPI) + " -gray -png " + quoted(pdf) + " " + quoted(prefix)), 0);
  std::vector<fs::path> pages;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(prefix.filename().string() + "-", 0) == 0) pages.push_back(e.path());
  std::sort(pages.begin(), pages.end());
  std::vector<Mask> masks;
  for (const fs::path& page : pages) {
    Mask m;
    picture::read_png(page, {}, {[&](const picture::PngHeader& h) {
                                   m.width = h.width;
                                   m.height = h.height;
                                   m.ink.resize(size_t(h.width) * size_t(h.height));
                                 },
                                 [&](int y, const uint8_t* grey_alpha) {
                                   for (int x = 0; x < m.width; ++x) m.ink[size_t(y * m.width + x)] = grey_alpha[2 * x] < 128;
                                 }});
    masks.push_back(std::move(m));
  }
  return masks;
}

// Ink of `a` with no ink of `b` within a dot of the picture: the two
// renderers draw a dot's edge differently by up to a picture dot
// (cups-pdf's PDF is a picture of the page made by Ghostscript).
size_t strays(const Mask& a, const Mask& b) {
  size_t n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) && !b.near(x, y)) ++n;
  return n;
}

class CupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = started_server();
    use_server(server.socket);
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  }

  // libcups keeps the server it found, for each thread, until told again.
  static void use_server(const std::string& socket) {
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    cupsSetServer(nullptr);
  }

  Ran launch_script(const std::string& script, const std::string& printer) {
    const fs::path file = drive.path() / "s.txt";
    std::ofstream(file) << script;
    std::ostringstream out, err;
    const int status =
        launch({"--script", file.string(), "--drive", "C=" + drive.path().string(), "--fonts",
                source_fonts_folder().string(), "--printer", printer},
               "/nowhere/vellomatic", out, err);
    return {status, err.str()};
  }

  // The PDF cups-pdf wrote for a job once it is done, or empty.
  fs::path finished_pdf(const std::string& queue, int job) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
      cups_job_t* jobs = nullptr;
      const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
      ipp_jstate_t state = IPP_JSTATE_PENDING;
      for (int i = 0; i < n; ++i)
        if (jobs[i].id == job) state = jobs[i].state;
      cupsFreeJobs(n, jobs);
      if (state == IPP_JSTATE_COMPLETED) {
        for (const auto& e : fs::directory_iterator(server.pdfs)) {
          const std::string name = e.path().filename().string();
          const std::string end = "job_" + std::to_string(job) + ".pdf";
          if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) return e.path();
        }
        return {};
      }
      if (state >= IPP_JSTATE_STOPPED) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server's filters run on their own
    }
    return {};
  }

  std::vector<fs::path> kept() const {
    std::vector<fs::path> files;
    const fs::path folder = home.path() / ".local/share/vellomatic/printouts";
    if (fs::exists(folder))
      for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    return files;
  }

  Server server;
  testing::TempFolder drive, home, pictures;
};

const char* const FULL_PAGE =
    "key Space Enter\ntype \"Printed through CUPS\"\nkey F6 Enter F1 F1 Enter\nwait 2\nkey Ctrl+End Esc\n";
const char* const SCREEN = "key Space Enter\ntype \"Printed through CUPS\"\nkey Ctrl+PrtSc\nwait 2\nkey Ctrl+End Esc\n";

// One job per printout; each of its pages a letter-size sheet with the dots
// of the same session's PDF, neither moved nor scaled.
TEST_F(CupsTest, APrintoutIsAJobWithTheDotsOfThePrinterFile) {
  struct Case {
    const char* name;
    const char* script;
    std::string printer;
  };
  const Case cases[] = {
      {"an NLaserQ full page, to the default destination", FULL_PAGE, "cups"},
      {"a screen print, to the destination named", SCREEN, "cups:" + server.queue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ran file = launch_script(c.script, (drive.path() / "out.pdf").string());
    ASSERT_EQ(file.status, 0) << file.err;
    const Ran cups = launch_script(c.script, c.printer);
    ASSERT_EQ(cups.status, 0) << cups.err;
    const std::vector<int> jobs = jobs_said(cups.err);
    ASSERT_EQ(jobs.size(), 1u) << cups.err;
    const fs::path printed = finished_pdf(server.queue, jobs[0]);
    ASSERT_FALSE(printed.empty()) << "no PDF from job " << jobs[0];

    const std::vector<Mask> want = rendered(drive.path() / "out.pdf", pictures.path());
    const std::vector<Mask> got = rendered(printed, pictures.path());
    ASSERT_EQ(want.size(), 1u);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got[0].width, RENDER_DPI * 17 / 2) << "letter size";
    EXPECT_EQ(got[0].height, RENDER_DPI * 11);
    ASSERT_EQ(got[0].width, want[0].width);
    ASSERT_EQ(got[0].height, want[0].height);
    EXPECT_GT(want[0].count(), 200u) << "the text is printed";
    EXPECT_EQ(strays(want[0], got[0]), 0u) << "dots missing from the printout";
    EXPECT_EQ(strays(got[0], want[0]), 0u) << "dots the printer file does not have";
    EXPECT_TRUE(kept().empty());
    fs::remove(printed);
  }
}

bool shows_printer_error(vellomatic::testing::VellomaticPc& v) {
  return v.shows(30, 4, "!! PRINTER error !!") && v.shows(30, 9, "Key ENTER to resume");
}

// The queue is stopped while the program runs: the printout under way is
// kept, the user told where; the next one finds the printer in error.
TEST_F(CupsTest, AStoppedQueueKeepsThePrintoutAndThePrinterReportsAnError) {
  const std::string admin = "CUPS_SERVER=" + quoted(fs::path(server.socket)) + " ";
  ASSERT_EQ(run(admin + "cupsenable " + server.second), 0);
  std::vector<std::string> notes;
  auto printer = open_printout_printer(cups_destination(server.second, home.path() / "kept"),
                                       printer::Model::Epson1920,
                                       [&](const std::string& line) { notes.push_back(line); });
  vellomatic::testing::VellomaticPc v;
  v.pc.machine().printer().set_output(printer.get());
  bool error_shown = false;
  v.start().type("Kept").then([&] { ASSERT_EQ(run(admin + "cupsdisable " + server.second), 0); });
  v.key("Ctrl+PrtSc").pc.wait(2);
  v.then([&] { printer->flush(); }).key("Ctrl+PrtSc");
  v.then([&] { error_shown = shows_printer_error(v); }).key("Enter").finish();
  v.run_to_exit();
  printer->close();
  EXPECT_EQ(run(admin + "cupsenable " + server.second), 0);

  EXPECT_TRUE(error_shown);
  ASSERT_EQ(notes.size(), 1u);
  const std::regex said("the CUPS destination " + server.second + " is stopped; the printout is kept in (.+\\.pdf)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(notes[0], m, said)) << notes[0];
  EXPECT_EQ(fs::path(m[1].str()).parent_path(), home.path() / "kept");
  ASSERT_TRUE(fs::exists(m[1].str()));
  const std::vector<Mask> pages = rendered(m[1].str(), pictures.path());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].count(), 100u) << "the screen print is in it";
}

// What the user is told when CUPS cannot take printouts at all; the
// printer then reports an error from the start, so nothing is printed.
TEST_F(CupsTest, TroubleIsSaidAtTheStart) {
  struct Case {
    std::string server, printer, said;
  };
  const Case cases[] = {
      {"/nowhere/cups.sock", "cups", "vellomatic: no CUPS server answers at /nowhere/cups.sock"},
      {server.socket, "cups:no-such-queue", "vellomatic: CUPS has no destination named no-such-queue; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    use_server(c.server);
    const Ran r = launch_script(SCREEN, c.printer);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("the printer reports an error until it can\n"), std::string::npos) << r.err;
    EXPECT_TRUE(jobs_said(r.err).empty());
    EXPECT_TRUE(kept().empty());
  }
}

// The desktop entry's choice: the default destination when CUPS has one,
// else a PDF per printout in the home folder.
TEST_F(CupsTest, TheDesktopEntryPrintsWhereverItCan) {
  std::ifstream entry(fs::path(VELLO_SOURCE_DIR) / "packaging" / "vellomatic.desktop");
  const std::string text{std::istreambuf_iterator<char>(entry), {}};
  EXPECT_NE(text.find("\nExec=vellomatic --printer auto\n"), std::string::npos) << text;

  const Ran to_cups = launch_script(SCREEN, "auto");
  EXPECT_EQ(to_cups.status, 0);
  ASSERT_EQ(jobs_said(to_cups.err).size(), 1u) << to_cups.err;
  EXPECT_FALSE(finished_pdf(server.queue, jobs_said(to_cups.err)[0]).empty());

  use_server("/nowhere/cups.sock");
  const Ran to_home = launch_script(SCREEN, "auto");
  EXPECT_EQ(to_home.status, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(to_home.err, m, std::regex("printout written to (.+\\.pdf)\n"))) << to_home.err;
  EXPECT_EQ(fs::path(m[1].str()).parent_path(), home.path());
  EXPECT_EQ(rendered(m[1].str(), pictures.path()).size(), 1u);
}

}  // namespace
}  // namespace host
