// SPDX-License-Identifier: MIT
#pragma once
// The prompt's built-in commands. Each takes the rest of its line
// (trimmed) and gives an exit code: 0, or 1 after saying what went wrong.

#include <string>

namespace pc::command {

class Shell;

using BuiltinRun = int (*)(Shell& shell, const std::string& args);

struct Builtin {
  const char* name;
  BuiltinRun run;
  const char* help;  // none for another name of the same command
};

// The built-in of that (upper-case) name, or none.
const Builtin* find_builtin(const std::string& name);

namespace builtins {

int cd(Shell& shell, const std::string& args);
int change_drive(Shell& shell, char letter);  // the line "X:"
int cls(Shell& shell, const std::string& args);
int copy(Shell& shell, const std::string& args);
int del(Shell& shell, const std::string& args);
int dir(Shell& shell, const std::string& args);
int exit_prompt(Shell& shell, const std::string& args);
int help(Shell& shell, const std::string& args);
int keys(Shell& shell, const std::string& args);
int md(Shell& shell, const std::string& args);
int rd(Shell& shell, const std::string& args);
int ren(Shell& shell, const std::string& args);
int type(Shell& shell, const std::string& args);
int ver(Shell& shell, const std::string& args);

}  // namespace builtins

}  // namespace pc::command
