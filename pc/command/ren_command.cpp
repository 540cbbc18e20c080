// SPDX-License-Identifier: MIT
// REN old new (or RENAME): renames files within their directory; new is a
// name alone. With * or ? in old every matching file is renamed, and the
// ? and * of new take the characters of each old name (REN *.TXT *.BAK).

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/dos_calls.h"
#include "pc/command/file_search.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"

namespace pc::command {

namespace {

constexpr const char* NOT_RENAMED = "Duplicate file name or File not found\n";

// Every file that `from` matches, by the pattern `to`. The names are all
// found before the first is renamed, so that a new name that matches the
// pattern too is not renamed twice. False when one or more were not.
bool rename_matching(Shell& shell, const std::string& from, const std::string& to) {
  const std::vector<runtime::FindEntry> files = matching_files(shell, from);
  if (files.empty()) return false;
  const std::string folder = folder_part(from);
  bool all = true;
  for (const runtime::FindEntry& e : files) {
    const std::string name = renamed(e.name, to);
    if (upper(name) == e.name) continue;
    if (rename_file(shell, joined(folder, e.name), joined(folder, name))) continue;
    if (shell.failed_by_answer()) return false;
    all = false;
  }
  return all;
}

}  // namespace

int builtins::ren(Shell& shell, const std::string& text) {
  const Arguments args = split_arguments(text);
  if (args.words.size() != 2 || !folder_part(args.words[1]).empty()) {
    shell.print("Invalid number of parameters\n");
    return 1;
  }
  const std::string& from = args.words[0];
  const std::string& to = args.words[1];
  const bool done = has_wildcard(from) || has_wildcard(to)
                        ? rename_matching(shell, from, to)
                        : rename_file(shell, from, joined(folder_part(from), to));
  if (done) return 0;
  if (!shell.failed_by_answer()) shell.print(NOT_RENAMED);
  return 1;
}

}  // namespace pc::command
