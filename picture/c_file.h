// SPDX-License-Identifier: MIT
#pragma once
// A C stream that closes itself. Where the close can fail and that failure
// matters (the last bytes of an output), close it by hand with
// std::fclose(file.release()) and look at the result.

#include <cstdio>
#include <memory>

namespace picture {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using CFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace picture
