#pragma once
// The files a name or pattern matches, found through DOS's search.

#include <string>
#include <vector>

#include "pc/runtime/runtime.h"

namespace pc::command {

class Shell;

// The files (not directories) that a pattern names, in directory order.
std::vector<runtime::FindEntry> matching_files(Shell& shell, const std::string& pattern);

}  // namespace pc::command
