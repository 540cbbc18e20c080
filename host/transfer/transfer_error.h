// SPDX-License-Identifier: MIT
#pragma once
// Why a file could not be brought in: what() is one sentence for the user,
// without the file's name (the caller says which file it was).

#include <stdexcept>

namespace transfer {

class TransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace transfer
