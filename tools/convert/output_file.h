// SPDX-License-Identifier: MIT
#pragma once
// An output written whole or not at all: into a new file beside the target,
// which is moved into place only when everything was written and flushed
// to the disk. A failure removes the new file and leaves any old one as it
// was.

#include <cstdio>
#include <filesystem>
#include <functional>

namespace convert {

// `write` fills the open file (and throws a FileError if it cannot); a
// FileError carries the reason when the file cannot be made, written or
// moved into place.
void write_output(const std::filesystem::path& target, const std::function<void(std::FILE*)>& write);

}  // namespace convert
