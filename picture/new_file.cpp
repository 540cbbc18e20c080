// SPDX-License-Identifier: MIT
#include "picture/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace picture {
namespace {

[[noreturn]] void fail(const char* what, int error) {
  throw std::system_error(error, std::generic_category(), what);
}

mode_t permissions_for(const std::filesystem::path& target) {
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool is_special(const std::filesystem::path& target) {
  struct stat st{};
  return ::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

NewFile::NewFile(const std::filesystem::path& target)
    : target_(target), mode_(permissions_for(target)) {
  if (is_special(target)) {
    direct_ = true;
    file_ = std::fopen(target.c_str(), "wb");
    if (!file_) fail("cannot write", errno);
    return;
  }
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

NewFile::~NewFile() {
  if (file_) std::fclose(file_);
  if (!placed_ && !direct_) ::unlink(name_.c_str());
}

void NewFile::place() {
  if (std::ferror(file_)) fail("cannot write", errno ? errno : EIO);
  if (direct_) {
    const int flushed = std::fflush(file_), error = errno;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (flushed != 0 || closed != 0) fail("cannot write", flushed != 0 ? error : errno);
    placed_ = true;
    return;
  }
  if (std::fflush(file_) != 0 || ::fchmod(::fileno(file_), mode_) != 0 || ::fsync(::fileno(file_)) != 0)
    fail("cannot write", errno);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) fail("cannot write", errno);
  if (::rename(name_.c_str(), target_.c_str()) != 0) fail("cannot put the file in place", errno);
  placed_ = true;
}

}  // namespace picture
