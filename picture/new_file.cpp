// SPDX-License-Identifier: MIT
#include "picture/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <system_error>

namespace picture {
namespace {

[[noreturn]] void fail(const char* what, int error) {
  throw std::system_error(error, std::generic_category(), what);
}

// What is at the target now: nothing, a plain file (whose mode the new
// one keeps), or something else, such as a device or a pipe. A file that
// is new is created with 0666 and the process's umask applies (asked of
// the kernel as it creates the file: changing the umask to read it would
// race with files other threads create meanwhile).
struct Target {
  std::optional<mode_t> mode;  // of the file replaced
  bool special = false;
};

Target look_at(const std::filesystem::path& target) {
  struct stat st{};
  if (::stat(target.c_str(), &st) != 0) return {};
  return {st.st_mode & 07777, !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)};
}

// Creates a file of a name no other file has, beside the target:
// .NAME.XXXXXX with random letters.
int create_beside(const std::filesystem::path& target, std::string& name) {
  static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> letter(0, sizeof LETTERS - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, ' ');
    for (char& c : suffix) c = LETTERS[letter(random)];
    name = (folder / ("." + target.filename().string() + "." + suffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

NewFile::NewFile(const std::filesystem::path& target) : target_(target) {
  const Target there = look_at(target);
  mode_ = there.mode;
  if (there.special) {
    direct_ = true;
    file_ = std::fopen(target.c_str(), "wb");
    if (!file_) fail("cannot write", errno);
    return;
  }
  const int fd = create_beside(target, name_);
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
  if (std::fflush(file_) != 0 || (mode_ && ::fchmod(::fileno(file_), *mode_) != 0) ||
      ::fsync(::fileno(file_)) != 0)
    fail("cannot write", errno);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) fail("cannot write", errno);
  if (::rename(name_.c_str(), target_.c_str()) != 0) fail("cannot put the file in place", errno);
  placed_ = true;
}

}  // namespace picture
