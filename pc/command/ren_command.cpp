// REN old new (or RENAME): renames a file within its directory; new is a
// name alone.

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/dos_calls.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"

namespace pc::command {

int builtins::ren(Shell& shell, const std::string& text) {
  const Arguments args = split_arguments(text);
  if (args.words.size() != 2 || !folder_part(args.words[1]).empty()) {
    shell.print("Invalid number of parameters\n");
    return 1;
  }
  if (rename_file(shell, args.words[0], joined(folder_part(args.words[0]), args.words[1])))
    return 0;
  if (!shell.failed_by_answer()) shell.print("Duplicate file name or File not found\n");
  return 1;
}

}  // namespace pc::command
