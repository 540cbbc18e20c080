// SPDX-License-Identifier: MIT
#pragma once
// The inputs of a conversion, opened and read with their bounds: none of
// the program's kinds needs more than its largest file.

#include <cstdio>
#include <filesystem>

#include "picture/c_file.h"
#include "tools/convert/dots.h"
#include "tools/convert/options.h"

namespace convert {

using File = picture::CFile;

// A FileError says why the file cannot be read (a folder, missing, no
// permission).
File open_input(const std::filesystem::path& file);

// A page, screen or icon file; a FileError says what is wrong with it.
Dots read_dots(const std::filesystem::path& file, Kind kind);

}  // namespace convert
