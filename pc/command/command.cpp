// SPDX-License-Identifier: MIT
#include "pc/command/command.h"

#include <cctype>

#include "pc/command/arguments.h"
#include "pc/command/shell.h"
#include "pc/dos/dos.h"

namespace pc::command {

// Installs the shell's handlers before any line runs, then lets the command tail choose: "/C DIR"
// (or "/c DIR") runs " DIR" and ends, anything else starts the prompt.
int command_main(dos::Process& process) {
  Shell shell(process);
  shell.install_handlers();
  const std::string options = trim(process.command_tail());
  if (options.size() >= 2 && options[0] == '/' && std::toupper(options[1]) == 'C')
    return shell.run_line(options.substr(2));
  return shell.interactive();
}

}  // namespace pc::command
