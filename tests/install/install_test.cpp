// SPDX-License-Identifier: MIT
// `cmake --install` into a temporary DESTDIR with the build's own prefix,
// then the installed commands run from there: the launcher finds the fonts
// installed beside it and runs the program headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "host/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status;
  std::string output;
};

// Runs a shell command line (quoted by the caller) and collects its output.
Ran run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return {-1, "cannot start " + command};
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  const int status = pclose(pipe.release());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    destdir_ = new host::testing::TempFolder;
    const Ran r = run("DESTDIR=" + quoted(destdir_->path()) + " " + quoted(VELLO_CMAKE) + " --install " +
                      quoted(VELLO_BINARY_DIR));
    install_status_ = r.status;
    install_output_ = r.output;
  }
  static void TearDownTestSuite() {
    delete destdir_;
    destdir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << install_output_; }

  // A path inside the install, as DESTDIR + prefix + `relative`.
  static fs::path installed(const fs::path& relative) {
    return destdir_->path() / fs::path(VELLO_PREFIX).relative_path() / relative;
  }
  static fs::path bin(const char* command) { return installed(fs::path(VELLO_BINDIR) / command); }
  static fs::path fonts() { return installed(fs::path(VELLO_DATADIR) / "vellomatic" / "fonts"); }

  host::testing::TempFolder work;  // an empty folder to run in, far from the source tree

  Ran in_work(const std::string& command) const { return run("cd " + quoted(work.path()) + " && " + command); }
  fs::path write(const std::string& name, const std::string& text) const {
    std::ofstream(work.path() / name) << text;
    return work.path() / name;
  }

 private:
  static host::testing::TempFolder* destdir_;
  static int install_status_;
  static std::string install_output_;
};

host::testing::TempFolder* Installed::destdir_ = nullptr;
int Installed::install_status_ = -1;
std::string Installed::install_output_;

TEST_F(Installed, PutsEveryPartWhereItBelongs) {
  const fs::path share = VELLO_DATADIR;
  const fs::path parts[] = {
      fs::path(VELLO_BINDIR) / "vellomatic",
      fs::path(VELLO_BINDIR) / "vellomatic-convert",
      share / "vellomatic" / "fonts" / "SYSTEM08.FNT",
      share / "vellomatic" / "fonts" / "A1210.FNT",
      share / "vellomatic" / "fonts" / "ROMAN.VEC",
      fs::path(VELLO_MANDIR) / "man1" / "vellomatic.1",
      fs::path(VELLO_MANDIR) / "man1" / "vellomatic-convert.1",
      share / "applications" / "vellomatic.desktop",
      share / "icons" / "hicolor" / "scalable" / "apps" / "vellomatic.svg",
      share / "doc" / "vellomatic" / "user-guide.md",
      share / "doc" / "vellomatic" / "fonts-LICENSES.md",
  };
  for (const fs::path& part : parts) EXPECT_TRUE(fs::exists(installed(part))) << part;
#ifdef VELLO_HAS_PRINT
  EXPECT_TRUE(fs::exists(installed(fs::path(VELLO_BINDIR) / "vellomatic-print")));
  EXPECT_TRUE(fs::exists(installed(fs::path(VELLO_MANDIR) / "man1" / "vellomatic-print.1")));
#endif
  std::ifstream page(installed(fs::path(VELLO_MANDIR) / "man1" / "vellomatic.1"));
  const std::string text{std::istreambuf_iterator<char>(page), {}};
  EXPECT_NE(text.find(std::string("Vellomatic ") + VELLO_VERSION), std::string::npos);
}

TEST_F(Installed, TheCommandsNameTheirVersion) {
  for (const char* command : {"vellomatic", "vellomatic-convert"}) {
    const Ran r = run(quoted(bin(command)) + " --version");
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.output, std::string(command) + " " + VELLO_VERSION + "\n");
  }
}

// The fonts drive is the installed folder: a file put there shows on F:.
TEST_F(Installed, TheLauncherFindsTheInstalledFonts) {
  std::ofstream(fonts() / "MARKER.TXT") << "installed fonts here";
  const fs::path script = write("s.txt", "type \"type f:\\\\marker.txt\"\nkey Enter\ntype \"exit\"\nkey Enter\n");
  const Ran r = in_work(quoted(bin("vellomatic")) + " --script " + quoted(script) + " command");
  fs::remove(fonts() / "MARKER.TXT");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("installed fonts here"), std::string::npos) << r.output;
}

// The program starts (it stops at once without its three default fonts),
// shows its title, and the launcher exits 0 when the script is done.
TEST_F(Installed, TheProgramRunsHeadlessWithItsFonts) {
  const fs::path script = write("s.txt", "wait 20\nscreenshot title.png\n");
  const Ran r = in_work(quoted(bin("vellomatic")) + " --script " + quoted(script));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(work.path() / "title.png"));
  // The title, saved as a screen picture, converts with the installed tool.
  const Ran c = in_work(quoted(bin("vellomatic-convert")) + " title.png TITLE.SCN");
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_EQ(fs::file_size(work.path() / "TITLE.SCN"), 16384u);
}

// The long options and window keys a text lists: in --help, the words at
// the start of lines indented by two; in the manual page, the bold words
// after each .TP of its OPTIONS and WINDOW sections.
std::set<std::string> help_entries(const std::string& help) {
  std::set<std::string> out;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
      out.insert(line.substr(2, line.find(' ', 2) - 2));
  return out;
}
std::set<std::string> man_entries(const std::string& page) {
  std::set<std::string> out;
  std::istringstream lines(page);
  bool after_tp = false, listing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(".SH", 0) == 0) listing = line == ".SH OPTIONS" || line == ".SH WINDOW";
    if (listing && after_tp && (line.rfind(".B ", 0) == 0 || line.rfind(".BI ", 0) == 0)) {
      std::string word = line.substr(line.find(' ') + 1);
      word = word.substr(0, word.find(' '));
      for (size_t at; (at = word.find("\\-")) != std::string::npos;) word.replace(at, 2, "-");
      out.insert(word);
    }
    after_tp = line == ".TP";
  }
  return out;
}

// Both are written from the same tables; this checks that the installed
// page is the one written so and lists every option and key --help does.
TEST_F(Installed, TheManualPageListsWhatHelpLists) {
  const Ran help = run(quoted(bin("vellomatic")) + " --help");
  ASSERT_EQ(help.status, 0);
  std::ifstream page(installed(fs::path(VELLO_MANDIR) / "man1" / "vellomatic.1"));
  const std::string text{std::istreambuf_iterator<char>(page), {}};
  std::set<std::string> listed = help_entries(help.output);
  listed.erase("closing");  // the close question, a sentence of its own in the page
  EXPECT_EQ(man_entries(text), listed);
  for (const char* entry : {"--filter", "--scale", "F11", "F12", "Shift+F11", "Shift+F12"})
    EXPECT_TRUE(listed.count(entry)) << entry;
}

}  // namespace
