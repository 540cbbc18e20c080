// SPDX-License-Identifier: MIT
#pragma once
// The command prompt, registered with DOS as "COMMAND".
//
// "COMMAND /C line" runs one line and ends with that line's exit code;
// "COMMAND" alone reads lines through function 0Ah (so int 28h runs while
// it waits) until EXIT. A line is a built-in or a registered program with
// its command tail:
//   DIR [pattern] [/W] [/P]  the entries of a directory, 8.3 names and
//                   sizes; /W names only, five a line; /P pauses each page
//   CD [path]       shows or changes the current directory; X: the drive
//   DEL name        deletes a file; with * or ? every matching file that is
//                   not read-only, and says how many ("*.*" or a directory
//                   asks first)
//   REN old new     renames files within their directory; the ? and * of
//                   new take the characters of each old name (*.TXT *.BAK)
//   MD path, RD path  makes a directory, removes an empty one
//   COPY from[+from...] [to] [/A] [/B]  copies files into a directory, to a
//                   file or the names a pattern makes, or joins them; CON,
//                   NUL and PRN as sources and targets; /A text, /B binary;
//                   a directory or drive as the source copies its files
//   HELP            lists the built-in commands
//   TYPE name       shows a text file, or a device until its end (CON: Ctrl-Z)
//   CLS             clears the screen
//   VER             shows the DOS version
//   EXIT            ends the prompt
//   KEYS            prints the BIOS key word of each key pressed, four hex
//                   digits a line, until Esc is pressed twice in a row

namespace pc::dos {
class Process;
}

namespace pc::command {

int command_main(dos::Process& process);

}  // namespace pc::command
