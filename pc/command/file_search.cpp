// SPDX-License-Identifier: MIT
#include "pc/command/file_search.h"

#include "pc/command/arguments.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"

namespace pc::command {

std::optional<std::string> search_pattern(Shell& shell, const std::string& name) {
  if (name.empty() || has_wildcard(name)) return name;
  if (names_folder_by_form(name)) return joined(name, "*.*");
  unsigned attributes = 0;
  // After a critical error answered with Fail there is no pattern; any other failure, such as a
  // name not found, gives the name back as typed.
  if (shell.rt().get_attributes(name, attributes) != 0)
    return shell.failed_by_answer() ? std::nullopt : std::optional(name);
  if (!(attributes & runtime::ATTR_DIRECTORY)) return name;
  return name + ((name.back() == '\\' || name.back() == '/') ? "*.*" : "\\*.*");
}

std::vector<runtime::FindEntry> matching_files(Shell& shell, const std::string& pattern) {
  runtime::Runtime& rt = shell.rt();
  std::vector<runtime::FindEntry> found;
  const FarPtr at = shell.scratch();
  // The search record in the scratch buffer carries DOS's place from one call to the next, so the
  // loop must not call anything that writes there, such as rename_file; the entries are gathered
  // first and handed back together.
  for (int r = rt.find_first(pattern, 0, at); r == 0; r = rt.find_next(at)) {
    runtime::FindEntry e = runtime::read_find_record(shell.cpu().memory(), at);
    if (!(e.attribute & runtime::ATTR_DIRECTORY)) found.push_back(std::move(e));
  }
  return found;
}

}  // namespace pc::command
