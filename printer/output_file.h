// SPDX-License-Identifier: MIT
#pragma once
// How outputs reach the disk: written beside the target and renamed into
// place, so that a write that fails (a full disk) leaves the previous file
// whole; and the sheet pictures an earlier, longer run left behind.

#include <filesystem>
#include <functional>
#include <string>

namespace printer {

// Calls `write` with FILE.part, then renames it to `file`. On any failure
// the part is removed and OutputError says why (with the system's reason
// when there is one).
void replace_file(const std::filesystem::path& file,
                  const std::function<void(const std::filesystem::path& part)>& write);

// When sheet pictures numbered after `written` exist beside the PNG output
// `file` (out-3.png, out-4.png after a run of two sheets), one line saying
// so; otherwise empty.
std::string stale_sheets_note(const std::filesystem::path& file, size_t written);

}  // namespace printer
