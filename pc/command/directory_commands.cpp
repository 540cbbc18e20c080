// SPDX-License-Identifier: MIT
// The commands of directories and drives: CD, MD, RD and the line "X:".

#include <cctype>

#include "pc/command/builtins.h"
#include "pc/command/dos_calls.h"
#include "pc/command/shell.h"

namespace pc::command {

namespace {

// A DOS path call with DOS's own message when it fails.
int path_command(Shell& shell, uint8_t function, const std::string& path, const char* refusal) {
  // The check comes before the DOS call, so MD and RD without a name get this message and not
  // their own refusal.
  if (path.empty()) {
    shell.print("Required parameter missing\n");
    return 1;
  }
  if (path_call(shell, function, path)) return 0;
  if (!shell.failed_by_answer()) shell.print(refusal);
  return 1;
}

}  // namespace

// CD alone only reports. current_directory fails critical errors quietly, so this form does not
// ask about a drive that is not ready.
int builtins::cd(Shell& shell, const std::string& args) {
  if (args.empty()) {
    shell.print(shell.current_directory() + "\n");
    return 0;
  }
  if (shell.rt().chdir(args) != 0) {
    if (!shell.failed_by_answer()) shell.print("Invalid directory\n");
    return 1;
  }
  return 0;
}

int builtins::md(Shell& shell, const std::string& args) {
  return path_command(shell, DOS_MAKE_DIRECTORY, args, "Unable to create directory\n");
}

int builtins::rd(Shell& shell, const std::string& args) {
  return path_command(shell, DOS_REMOVE_DIRECTORY, args,
                      "Invalid path, not directory,\nor directory not empty\n");
}

// The drive number counts from 0, so both b and B give 1. The result of set_drive is not used:
// reading the current drive back tells whether the change took, and a drive that does not exist
// leaves the numbers different.
int builtins::change_drive(Shell& shell, char letter) {
  const int wanted = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  shell.rt().set_drive(wanted);
  if (shell.rt().get_drive() != wanted) {
    shell.print("Invalid drive specification\n");
    return 1;
  }
  return 0;
}

}  // namespace pc::command
