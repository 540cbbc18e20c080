// SPDX-License-Identifier: MIT
#include "tools/convert/output_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "picture/new_file.h"
#include "tools/convert/errors.h"

namespace convert {

void write_output(const std::filesystem::path& target, const std::function<void(std::FILE*)>& write) {
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) throw FileError("is a folder, not a file");
  // A file without its owner's write permission stays as it is, also for
  // root, as the program's own saves leave a locked file.
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
    throw FileError("cannot write: the file is read-only");
  try {
    picture::NewFile file(target);
    write(file.file());
    file.place();
  } catch (const std::system_error& e) {
    throw FileError(e.what());
  }
}

}  // namespace convert
