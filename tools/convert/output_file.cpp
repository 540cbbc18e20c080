// SPDX-License-Identifier: MIT
#include "tools/convert/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tools/convert/errors.h"

namespace convert {
namespace {

[[noreturn]] void fail(const char* what, int error) {
  throw FileError(std::string(what) + ": " + std::strerror(error));
}

// A new file gets the permissions any new file gets; a replaced one keeps
// its own.
mode_t permissions_for(const std::filesystem::path& target) {
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Removes the new file unless it was moved into place.
class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    name_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(name_.data());
    if (fd < 0) fail("cannot write", errno);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      const int error = errno;
      ::close(fd);
      ::unlink(name_.c_str());
      fail("cannot write", error);
    }
  }
  ~NewFile() {
    if (file_) std::fclose(file_);
    if (!placed_) ::unlink(name_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  std::FILE* file() { return file_; }

  void place(const std::filesystem::path& target, mode_t mode) {
    if (std::fflush(file_) != 0 || ::fchmod(::fileno(file_), mode) != 0 || ::fsync(::fileno(file_)) != 0)
      fail("cannot write", errno);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) fail("cannot write", errno);
    if (::rename(name_.c_str(), target.c_str()) != 0) fail("cannot put the file in place", errno);
    placed_ = true;
  }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
  bool placed_ = false;
};

}  // namespace

void write_output(const std::filesystem::path& target, const std::function<void(std::FILE*)>& write) {
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) throw FileError("is a folder, not a file");
  // A file without its owner's write permission stays as it is, also for
  // root, as the program's own saves leave a locked file.
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
    throw FileError("cannot write: the file is read-only");
  const mode_t mode = permissions_for(target);
  NewFile file(target);
  write(file.file());
  if (std::ferror(file.file())) fail("cannot write", errno ? errno : EIO);
  file.place(target, mode);
}

}  // namespace convert
