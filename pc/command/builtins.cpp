// SPDX-License-Identifier: MIT
#include "pc/command/builtins.h"

#include "pc/command/shell.h"

namespace pc::command {

namespace {

using namespace builtins;

// Maps command names to handlers with one fixed table that serves both the lookup and the HELP
// text. The lookup compares names exactly, so the caller must pass the name in upper case. Names
// such as CHDIR and ERASE share a handler with CD and DEL and carry a null help text, which keeps
// them out of the HELP list; the rest are listed in table order.
constexpr Builtin BUILTINS[] = {
    {"CD", cd, "CD [path]         shows or changes the current directory"},
    {"CHDIR", cd, nullptr},
    {"CLS", cls, "CLS               clears the screen"},
    {"COPY", copy, "COPY from[+from] [to] [/A] [/B]  copies or joins files; CON, NUL, PRN"},
    {"DEL", del, "DEL name          deletes files (name may have * and ?)"},
    {"DIR", dir, "DIR [name] [/W] [/P]  lists files, /W wide, /P a page at a time"},
    {"ERASE", del, nullptr},
    {"EXIT", exit_prompt, "EXIT              ends the prompt"},
    {"HELP", help, "HELP              lists these commands"},
    {"MD", md, "MD path           makes a directory"},
    {"MKDIR", md, nullptr},
    {"RD", rd, "RD path           removes an empty directory"},
    {"RMDIR", rd, nullptr},
    {"KEYS", keys, "KEYS              shows the key word of each key, Esc twice ends"},
    {"REN", ren, "REN old new       renames files (*.TXT *.BAK)"},
    {"RENAME", ren, nullptr},
    {"TYPE", type, "TYPE name         shows a text file"},
    {"VER", ver, "VER               shows the DOS version"},
};

}  // namespace

const Builtin* find_builtin(const std::string& name) {
  // Iterating by reference matters here: the address given back must be that of the table entry,
  // not of a loop copy that is gone on return.
  for (const Builtin& b : BUILTINS)
    if (name == b.name) return &b;
  return nullptr;
}

int builtins::help(Shell& shell, const std::string&) {
  std::string text = "Commands of the prompt (any other name runs that program):\n";
  for (const Builtin& b : BUILTINS)
    if (b.help) text += std::string("  ") + b.help + "\n";
  shell.print(text);
  return 0;
}

}  // namespace pc::command
