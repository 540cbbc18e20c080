// SPDX-License-Identifier: MIT
#pragma once
// The sheet pictures an earlier, longer run left beside a PNG output.

#include <cstddef>
#include <filesystem>
#include <string>

namespace printer {

// When sheet pictures numbered after `written` exist beside the PNG output
// `file` (out-3.png, out-4.png after a run of two sheets), one line saying
// so; otherwise empty.
std::string stale_sheets_note(const std::filesystem::path& file, size_t written);

}  // namespace printer
