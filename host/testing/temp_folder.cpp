// SPDX-License-Identifier: MIT
#include "host/testing/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace host::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vello-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only files made by tests do not stop the removal: the owner of the
  // folder may always remove entries from it.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace host::testing
