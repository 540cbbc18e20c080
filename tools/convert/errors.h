// SPDX-License-Identifier: MIT
#pragma once
// The two kinds of failure of a conversion: a file that cannot be read,
// used or written (exit status 1), and a command line that cannot be used
// (exit status 2). The message is one line, without the program's name.

#include <stdexcept>

namespace convert {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace convert
