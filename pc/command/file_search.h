// SPDX-License-Identifier: MIT
#pragma once
// The files a name or pattern matches, found through DOS's search.

#include <optional>
#include <string>
#include <vector>

#include "pc/runtime/runtime.h"

namespace pc::command {

class Shell;

// A directory or a drive named alone stands for all its entries
// ("WORK" is "WORK\*.*", "A:" is "A:*.*", "\" is "\*.*", ".." is
// "..\*.*"); other names stand as they are.
// Nothing when looking the name up failed with a critical error.
std::optional<std::string> search_pattern(Shell& shell, const std::string& name);

// The files (not directories) that a pattern names, in directory order.
std::vector<runtime::FindEntry> matching_files(Shell& shell, const std::string& pattern);

}  // namespace pc::command
