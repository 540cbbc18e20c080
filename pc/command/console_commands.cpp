// SPDX-License-Identifier: MIT
// The commands of the console: TYPE, CLS, VER, KEYS and EXIT.

#include <cstdio>

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/shell.h"

namespace pc::command {

namespace {

constexpr uint16_t KEY_ESCAPE = 0x011B;

}  // namespace

// Shows a file; a device such as CON is read until its end (Ctrl-Z).
int builtins::type(Shell& shell, const std::string& args) {
  runtime::Runtime& rt = shell.rt();
  const int file = shell.open(args, runtime::OPEN_RDONLY | runtime::OPEN_TEXT);
  if (file < 0) {
    if (!shell.failed_by_answer()) shell.print("File not found - " + upper(args) + "\n");
    return 1;
  }
  const FarPtr at = shell.scratch();
  for (int n; (n = rt.read(file, at, SCRATCH_BYTES)) > 0;) rt.write(1, at, uint16_t(n));
  shell.close(file);
  return 0;
}

// Setting the current video mode again (0Fh reports it, 00h sets it)
// clears the screen.
int builtins::cls(Shell& shell, const std::string&) {
  Cpu& cpu = shell.cpu();
  cpu.regs.ax = 0x0F00;
  cpu.int_call(0x10);
  cpu.regs.ax = cpu.regs.al();
  cpu.int_call(0x10);
  return 0;
}

int builtins::ver(Shell& shell, const std::string&) {
  shell.print("\nMS-DOS Version 3.30\n");
  return 0;
}

int builtins::exit_prompt(Shell& shell, const std::string&) {
  shell.leave();
  return 0;
}

// The BIOS key word of each key, four hex digits a line, until Esc twice.
int builtins::keys(Shell& shell, const std::string&) {
  shell.print("Press keys; Esc twice ends.\n");
  bool escape_before = false;
  for (;;) {
    const uint16_t key = shell.bios_key();
    char line[8];
    std::snprintf(line, sizeof line, "%04X\n", key);
    shell.print(line);
    if (key == KEY_ESCAPE && escape_before) return 0;
    escape_before = key == KEY_ESCAPE;
  }
}

}  // namespace pc::command
