// COPY from [to]: from may name several files (* and ?); to is a directory,
// a file name (several sources are joined into it) or, left out, the
// current directory.

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/file_search.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"

namespace pc::command {

namespace {

// Copies one file to `to`, or appends it to `target` when `to` is empty.
// False after saying why.
bool copy_file(Shell& shell, const std::string& from, const std::string& to, int& target) {
  runtime::Runtime& rt = shell.rt();
  const int source = shell.open(from, runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
  if (source < 0) {
    if (!shell.failed_by_answer()) shell.print("File not found - " + upper(from) + "\n");
    return false;
  }
  if (!to.empty()) {
    if (target >= 0) shell.close(target);
    target = shell.creat(to, runtime::OPEN_BINARY);
    if (target < 0) {
      if (!shell.failed_by_answer()) shell.print("Access denied - " + upper(to) + "\n");
      shell.close(source);
      return false;
    }
  }
  const FarPtr at = shell.scratch();
  for (int n; (n = rt.read(source, at, SCRATCH_BYTES)) > 0;) {
    if (rt.write(target, at, uint16_t(n)) != n) {
      if (!shell.failed_by_answer()) shell.print("Insufficient disk space\n");
      shell.close(source);
      return false;
    }
  }
  shell.close(source);
  return true;
}

bool names_a_folder(Shell& shell, const std::string& to) {
  if (to.empty() || to.back() == ':' || to.back() == '\\') return true;
  unsigned attributes = 0;
  return shell.rt().get_attributes(to, attributes) == 0 &&
         (attributes & runtime::ATTR_DIRECTORY);
}

std::vector<std::string> source_names(Shell& shell, const std::string& from) {
  if (!has_wildcard(from)) return {name_part(from)};
  std::vector<std::string> names;
  for (const runtime::FindEntry& e : matching_files(shell, from)) names.push_back(e.name);
  return names;
}

}  // namespace

int builtins::copy(Shell& shell, const std::string& text) {
  const Arguments args = split_arguments(text);
  if (args.words.empty() || args.words.size() > 2) {
    shell.print(args.words.empty() ? "Required parameter missing\n" : "Too many parameters\n");
    return 1;
  }
  const std::string& from = args.words[0];
  const std::string to = args.words.size() == 2 ? args.words[1] : std::string{};
  const bool into_folder = names_a_folder(shell, to);
  const std::vector<std::string> names = source_names(shell, from);
  if (names.empty()) {
    if (!shell.failed_by_answer()) shell.print("File not found - " + upper(from) + "\n");
    return 1;
  }
  int copied = 0;
  int target = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string source = joined(folder_part(from), names[i]);
    const std::string destination = into_folder ? joined(to, names[i]) : to;
    if (has_wildcard(from)) shell.print(upper(source) + "\n");
    if (upper(source) == upper(destination) ||
        (into_folder && to.empty() && folder_part(from).empty())) {
      shell.print("File cannot be copied onto itself\n");
      break;
    }
    if (!copy_file(shell, source, into_folder || i == 0 ? destination : std::string{}, target))
      break;
    ++copied;
  }
  if (target >= 0) shell.close(target);
  shell.print("        " + std::to_string(copied) + " File(s) copied\n");
  return copied == int(names.size()) ? 0 : 1;
}

}  // namespace pc::command
