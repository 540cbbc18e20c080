// SPDX-License-Identifier: MIT
// DEL name (or ERASE): deletes a file; with * or ? every matching file
// that is not read-only, saying how many went. "*.*" asks first, and so
// does a directory named alone, which stands for all its files.

#include <cctype>
#include <cerrno>

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/file_search.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"

namespace pc::command {

namespace {

bool confirmed(Shell& shell) {
  shell.print("Are you sure (Y/N)?");
  const char answer = char(std::toupper(shell.bios_key() & 0xFF));
  shell.print(std::string(1, answer) + "\n");
  return answer == 'Y';
}

int delete_matching(Shell& shell, const std::string& pattern) {
  if (name_part(pattern) == "*.*" && !confirmed(shell)) return 0;
  const std::vector<runtime::FindEntry> files = matching_files(shell, pattern);
  if (files.empty()) {
    if (!shell.failed_by_answer()) shell.print("File not found\n");
    return 1;
  }
  const std::string folder = folder_part(pattern);
  int deleted = 0, refused = 0;
  for (const runtime::FindEntry& e : files) {
    if (shell.rt().unlink(joined(folder, e.name)) == 0) {
      ++deleted;
    } else {
      ++refused;
      shell.print("Access denied - " + e.name + "\n");
    }
  }
  shell.print(std::to_string(deleted) + " file(s) deleted\n");
  return refused == 0 ? 0 : 1;
}

}  // namespace

int builtins::del(Shell& shell, const std::string& args) {
  if (args.empty()) {
    shell.print("Required parameter missing\n");
    return 1;
  }
  const auto pattern = search_pattern(shell, args);
  if (!pattern) return 1;
  if (has_wildcard(*pattern)) return delete_matching(shell, *pattern);
  if (shell.rt().unlink(args) == 0) return 0;
  if (!shell.failed_by_answer())
    shell.print(shell.rt().error_number() == EACCES ? "Access denied\n" : "File not found\n");
  return 1;
}

}  // namespace pc::command
