// SPDX-License-Identifier: MIT
#include "host/testing/golden_picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "picture/png_reader.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

// Compares a picture a test has just taken with the reviewed one and gives the outcome as a
// string, empty for success. Both PNGs are decoded row by row into grey levels, then compared by
// size and after that dot by dot. The taken picture is copied into the build tree before the
// comparison, so it is there to look at whatever the result. A problem either goes back to the
// caller or, when the environment accepts pictures, leads to the reviewed file being overwritten.
struct Grey {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // alpha aside
};

Grey read_grey(const fs::path& file) {
  Grey g;
  picture::PngReading reading;
  reading.header = [&](const picture::PngHeader& h) {
    g.width = h.width;
    g.height = h.height;
  };
  reading.row = [&](int, const uint8_t* grey_alpha) {
    // A row holds grey and alpha pairs, so the grey of column 3 is at byte 6. The width comes from
    // the header callback, which must have run before the first row.
    for (int x = 0; x < g.width; ++x) g.pixels.push_back(grey_alpha[2 * x]);
  };
  picture::read_png(file, picture::PngLimits{}, reading);
  return g;
}

// What differs between two pictures, one line; empty when nothing does.
std::string difference(const Grey& taken, const Grey& reviewed) {
  if (taken.width != reviewed.width || taken.height != reviewed.height)
    return "the picture is " + std::to_string(taken.width) + " x " + std::to_string(taken.height) +
           " pixels, the reviewed one " + std::to_string(reviewed.width) + " x " +
           std::to_string(reviewed.height);
  long count = 0;
  // The box starts inside out, so the first differing pixel sets all four sides: in a picture 10
  // wide, a first difference at x 4 takes left from 10 to 4 and right from -1 to 4.
  int left = taken.width, top = taken.height, right = -1, bottom = -1;
  for (int y = 0; y < taken.height; ++y)
    for (int x = 0; x < taken.width; ++x) {
      const size_t i = size_t(y) * size_t(taken.width) + size_t(x);
      if (taken.pixels[i] == reviewed.pixels[i]) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, within x " + std::to_string(left) + ".." +
         std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
}

bool accepting() {
  const char* accept = std::getenv("VELLO_ACCEPT_PICTURES");
  // Unset, empty or any text other than exactly 1 means no.
  return accept && std::strcmp(accept, "1") == 0;
}

void replace(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

constexpr const char* HOW_TO_ACCEPT =
    "look at it, then accept it with VELLO_ACCEPT_PICTURES=1 (cmake --build BUILD --target "
    "accept-pictures)";

}  // namespace

PictureFolders default_picture_folders() {
  return {fs::path(VELLO_SOURCE_DIR) / "docs" / "images", fs::path(VELLO_BINARY_DIR) / "pictures"};
}

std::string check_golden_picture(const fs::path& taken, const std::string& name,
                                 const PictureFolders& folders) {
  if (!fs::exists(taken)) return name + ": no picture was taken";
  std::error_code ec;
  fs::create_directories(folders.taken, ec);
  const fs::path kept = folders.taken / (name + ".png");
  const fs::path actual = folders.taken / (name + "-ACTUAL.png");
  const fs::path reviewed = folders.reviewed / (name + ".png");
  replace(taken, kept);
  // A mismatch picture left by an earlier run goes before the comparison, so a picture that
  // matches now does not keep a stale one beside it.
  fs::remove(actual, ec);

  std::string problem;
  if (!fs::exists(reviewed)) {
    problem = reviewed.string() + " is missing; the picture taken is " + kept.string();
  } else {
    std::string differs;
    try {
      differs = difference(read_grey(taken), read_grey(reviewed));
    } catch (const picture::PngError& e) {
      // A PNG that cannot be decoded counts as a difference, so accepting also replaces an
      // unreadable reviewed picture.
      differs = e.what();
    }
    if (!differs.empty()) {
      replace(taken, actual);
      problem = name + " differs from " + reviewed.string() + ": " + differs + "; see " + actual.string();
    }
  }
  if (problem.empty()) return {};
  if (!accepting()) return problem + "; " + HOW_TO_ACCEPT;
  replace(taken, reviewed);
  fs::remove(actual, ec);
  std::cerr << "accepted " << reviewed.string() << " (" << problem << ")\n";
  return {};
}

}  // namespace host::testing
