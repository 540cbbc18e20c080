// SPDX-License-Identifier: MIT
#pragma once
// What the picture module throws: a PNG that cannot be written or read,
// said in libpng's words or the system's.

#include <stdexcept>

namespace picture {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace picture
