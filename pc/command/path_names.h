// SPDX-License-Identifier: MIT
#pragma once
// Paths as text: the folder and name parts of a path, joining them, and
// the new name a pattern such as *.BAK gives an old name.

#include <string>

namespace pc::command {

// The drive and directory part of a path, up to its last \, / or colon.
std::string folder_part(const std::string& path);
std::string name_part(const std::string& path);
// A name inside a folder, with a \ between them where one is needed.
std::string joined(const std::string& folder, const std::string& name);
// Whether a path names a directory by its form alone: a drive ("A:"), a
// trailing \ or / ("\", "C:\", "WORK\"), or "." or ".." as its last part.
bool names_folder_by_form(const std::string& path);

// The name that `pattern` makes of `name`, as REN and COPY take a target
// pattern: the base (8) and extension (3) are done apart; a ? takes the
// old name's character at its place, a * takes the rest of the old part,
// any other character stands. "NOTES.TXT" by "*.BAK" is "NOTES.BAK",
// "AX.DOC" by "B?.DOC" is "BX.DOC".
std::string renamed(const std::string& name, const std::string& pattern);

}  // namespace pc::command
