#include "pc/command/path_names.h"

namespace pc::command {

namespace {

bool ends_a_folder(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

std::string folder_part(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? std::string{} : path.substr(0, cut + 1);
}

std::string name_part(const std::string& path) { return path.substr(folder_part(path).size()); }

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || ends_a_folder(folder.back())) return folder + name;
  return folder + "\\" + name;
}

}  // namespace pc::command
