// SPDX-License-Identifier: MIT
#include "pc/dos/staged_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "pc/dos/host_rename.h"

namespace pc::dos {

namespace {

constexpr std::string_view STAGED_PREFIX = ".~vello-";
constexpr int NAME_TRIES = 1000;

std::string hidden_name(uint32_t serial) {
  return std::string(STAGED_PREFIX) + std::to_string(::getpid()) + "-" + std::to_string(serial);
}

// The host process a hidden name belongs to; 0 when the name is not one.
pid_t owner_of(std::string_view name) {
  if (!is_staged_name(name)) return 0;
  name.remove_prefix(STAGED_PREFIX.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  return error == std::errc() && end != name.data() && *end == '-' ? pid : 0;
}

bool runs(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// Hidden files of processes that are gone: a crash halfway through the
// making of a file left them.
void remove_leftovers(const HostFd& dir) {
  for (const std::string& name : Drives::host_names(dir)) {
    const pid_t owner = owner_of(name);
    if (owner > 0 && !runs(owner)) ::unlinkat(dir.get(), name.c_str(), 0);
  }
}

}  // namespace

bool is_staged_name(std::string_view host_name) { return host_name.starts_with(STAGED_PREFIX); }

std::optional<HostPlace> place_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return HostPlace{st.st_dev, st.st_ino};
}

std::optional<StagedFile> StagedFile::make(DirHandle dir, Target target, Makings& makings, HostFd& fd) {
  const auto place = place_of(dir->get());
  if (!place) return std::nullopt;
  if (std::find(makings.swept.begin(), makings.swept.end(), *place) == makings.swept.end()) {
    remove_leftovers(*dir);
    makings.swept.push_back(*place);
  }
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    std::string hidden = hidden_name(makings.serial++);
    fd = open_entry(*dir, hidden, O_RDWR | O_CREAT | O_EXCL, target.mode);
    if (fd) {
      // The mode asked for, whatever the host's umask, when it replaces a
      // file of its own (a new file takes the umask as any other would).
      if (target.replaces) ::fchmod(fd.get(), target.mode);
      return StagedFile(std::move(dir), *place, std::move(hidden), std::move(target));
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : dir_(std::move(other.dir_)),
      place_(other.place_),
      hidden_(std::move(other.hidden_)),
      target_(std::move(other.target_)),
      held_(std::move(other.held_)),
      spoiled_(other.spoiled_) {
  other.hidden_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this == &other) return *this;
  drop();
  dir_ = std::move(other.dir_);
  place_ = other.place_;
  hidden_ = std::move(other.hidden_);
  target_ = std::move(other.target_);
  held_ = std::move(other.held_);
  spoiled_ = other.spoiled_;
  other.hidden_.clear();
  return *this;
}

StagedFile::~StagedFile() { drop(); }

bool StagedFile::flush(int fd) { return ::fdatasync(fd) == 0; }

bool StagedFile::take_name() {
  if (hidden_.empty()) return false;
  const int dir = dir_->get();
  bool done = false;
  if (target_.replaces) {
    // Only over the plain file that DOS resolved: never over a link or
    // pipe that the host put there meanwhile.
    struct stat st {};
    done = ::fstatat(dir, target_.host.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           ::renameat(dir, hidden_.c_str(), dir, target_.host.c_str()) == 0;
  } else {
    done = rename_to_free_name(dir, hidden_.c_str(), dir, target_.host.c_str());
  }
  if (!done) return false;
  hidden_.clear();
  return true;
}

void StagedFile::drop() {
  if (hidden_.empty()) return;
  ::unlinkat(dir_->get(), hidden_.c_str(), 0);
  hidden_.clear();
}

}  // namespace pc::dos
