// SPDX-License-Identifier: MIT
#pragma once
// Golden pictures: a picture a test takes must match the reviewed one,
// docs/images/NAME.png, pixel for pixel. The taken picture goes into the
// build tree (BUILD/pictures/NAME.png) so it can be looked at; on a
// mismatch NAME-ACTUAL.png goes beside it and the problem says how many
// pixels differ and where. docs/images changes only when asked: with
// VELLO_ACCEPT_PICTURES=1 in the environment (the target accept-pictures
// sets it), a missing or differing reviewed picture is replaced by the one
// taken. Otherwise a missing reviewed picture is a failure like a mismatch.

#include <filesystem>
#include <string>

namespace host::testing {

struct PictureFolders {
  std::filesystem::path reviewed;  // docs/images in the source tree
  std::filesystem::path taken;     // BUILD/pictures
};
PictureFolders default_picture_folders();

// Empty when `taken` matches the reviewed NAME.png (or was accepted in its
// place); otherwise the problem, one line.
std::string check_golden_picture(const std::filesystem::path& taken, const std::string& name,
                                 const PictureFolders& folders = default_picture_folders());

}  // namespace host::testing
