#pragma once
// Paths as text: the folder and name parts of a path, and joining them.

#include <string>

namespace pc::command {

// The drive and directory part of a path, up to its last \, / or colon.
std::string folder_part(const std::string& path);
std::string name_part(const std::string& path);
// A name inside a folder, with a \ between them where one is needed.
std::string joined(const std::string& folder, const std::string& name);

}  // namespace pc::command
