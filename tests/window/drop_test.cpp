// SPDX-License-Identifier: MIT
// Files dropped on the window arrive on the PC's drive C, as the drop
// events of the host's file manager would bring them (SDL's queue).

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/session.h"
#include "host/testing/file_bytes.h"
#include "host/testing/temp_folder.h"
#include "host/transfer/dropped_file.h"
#include "host/window/window.h"
#include "picture/png_writer.h"
#include "tests/host/environment.h"
#include "tools/convert/convert.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using host::testing::file_bytes;

// A booted PC with a temporary drive C in a window that brings dropped
// files onto C:, as the launcher sets it up.
class DropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SDL_getenv("SDL_VIDEODRIVER")) env_.set("SDL_VIDEODRIVER", "dummy");
    window_ = open_window({});
    SessionOptions options;
    pc::dos::DriveConfig c;
    c.folder = drive_c_.path();
    options.dos.drives.push_back(c);
    session_ = std::make_unique<Session>(std::move(options), window_.get());
    window_->on_drop([this](const fs::path& file) { return transfer::bring_in_dropped(session_->dos(), 'C', file); });
  }
  void TearDown() override {
    session_.reset();
    window_.reset();
  }

  static void push(Uint32 type, const fs::path& file = {}) {
    SDL_Event e{};
    e.type = type;
    e.drop.file = file.empty() ? nullptr : SDL_strdup(file.c_str());
    SDL_PushEvent(&e);
  }
  // Lets the window take what is in its queue.
  void take() { session_->machine().wait_for_event(); }
  static std::string title() {
    for (Uint32 id = 1; id < 1000; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(w);
    return "";
  }

  testing::TempFolder drive_c_;
  testing::TempFolder desktop_;  // where the user's files are

 private:
  testing::Environment env_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Session> session_;
};

TEST_F(DropTest, APictureArrivesAsThePageTheConverterMakes) {
  const fs::path png = desktop_.path() / "My Picture.png";
  picture::PngFormat format;
  format.width = 300;
  format.height = 120;
  format.pixels = picture::PngPixels::Rgb8;
  picture::write_png(png, format, [](int y, uint8_t* row) {
    for (int x = 0; x < 300; ++x) {
      row[x * 3] = uint8_t(x * 5 + y);
      row[x * 3 + 1] = uint8_t(y * 2);
      row[x * 3 + 2] = uint8_t(x ^ y);
    }
  });
  std::ostringstream out, err;
  const fs::path expected = desktop_.path() / "expected.pag";
  ASSERT_EQ(convert::run_convert({png.string(), expected.string()}, out, err), 0) << err.str();
  ASSERT_GT(fs::file_size(expected), 2786u) << "the picture makes dots";

  ::testing::internal::CaptureStderr();
  push(SDL_DROPBEGIN);
  push(SDL_DROPFILE, png);
  push(SDL_DROPCOMPLETE);
  take();
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string note = "My Picture.png arrived on C: as MYPICT~1.PAG, a page made of the picture";
  ASSERT_TRUE(fs::exists(drive_c_.path() / "MYPICT~1.PAG")) << said;
  EXPECT_EQ(file_bytes(drive_c_.path() / "MYPICT~1.PAG"), file_bytes(expected));
  EXPECT_EQ(title(), "Vellomatic - " + note);
  EXPECT_NE(said.find(note), std::string::npos) << said;
}

// Several files in one drop: each said as it comes, the title sums them
// up; a file already on C: keeps its name and what it holds, and one
// dropped from C:'s own folder is not copied again.
TEST_F(DropTest, SeveralFilesAreSummedUpAndNothingOnCIsReplaced) {
  std::ofstream(drive_c_.path() / "NOTES.TXT") << "mine";
  std::ofstream(desktop_.path() / "notes.txt") << "theirs";
  std::ofstream(desktop_.path() / "letter.t80") << "DEAR SIR";
  ::testing::internal::CaptureStderr();
  push(SDL_DROPBEGIN);
  push(SDL_DROPFILE, desktop_.path() / "notes.txt");
  push(SDL_DROPFILE, desktop_.path() / "letter.t80");
  push(SDL_DROPFILE, desktop_.path() / "gone.txt");
  push(SDL_DROPFILE, drive_c_.path() / "NOTES.TXT");
  push(SDL_DROPCOMPLETE);
  take();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(file_bytes(drive_c_.path() / "NOTES.TXT"), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(file_bytes(drive_c_.path() / "NOTES~1.TXT"), (Bytes{'t', 'h', 'e', 'i', 'r', 's'}));
  EXPECT_TRUE(fs::exists(drive_c_.path() / "LETTER.T80"));
  EXPECT_EQ(title(),
            "Vellomatic - 3 files arrived on C: as NOTES~1.TXT, LETTER.T80, NOTES.TXT; gone.txt did not arrive: "
            "cannot read it: No such file or directory");
  EXPECT_NE(said.find("letter.t80 arrived on C: as LETTER.T80 (a text)"), std::string::npos) << said;
  EXPECT_NE(said.find("NOTES.TXT is on C: already, as NOTES.TXT"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(drive_c_.path() / "NOTES~2.TXT"));
}

}  // namespace
}  // namespace host
