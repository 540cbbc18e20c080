// SPDX-License-Identifier: MIT
#include "pc/dos/drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "pc/dos/errors.h"
#include "pc/dos/staged_file.h"

namespace pc::dos {

namespace fs = std::filesystem;

namespace {

// Maps DOS drives and paths onto host folders through directories held open. The constructor
// checks each configured folder and opens it as the drive's root. From there resolve walks the
// path with lookup and open_subdirectory, and hands back the last directory still open, with the
// entry found in it. Folder scans go through for_each_name, and list and lookup choose the same
// entry when several host names fold to one DOS name. A drive's used bytes are counted on first
// need by free_bytes and then adjusted by add_used.
constexpr int DIRECTORY_FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A descriptor that tests false becomes a null handle, so callers need to check only the pointer.
DirHandle hold(HostFd fd) {
  return fd ? std::make_shared<const HostFd>(std::move(fd)) : nullptr;
}

// Calls `each(name)` for every entry of `dir` but "." and "..".
template <class Each>
void for_each_name(const HostFd& dir, Each&& each) {
  // A descriptor of its own, so the held one keeps no read position.
  const int fd = ::openat(dir.get(), ".", DIRECTORY_FLAGS);
  // A directory that cannot be opened gives no names, so to the callers it looks the same as an
  // empty one.
  if (fd < 0) return;
  DIR* stream = ::fdopendir(fd);
  // fdopendir takes over the descriptor only when it succeeds; after that closedir closes it too.
  if (!stream) {
    ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(stream)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") each(std::string(name));
  }
  ::closedir(stream);
}

// Calls `each(name, stat)` for every entry of `dir` but "." and "..", with
// the entry's own status (a link is a link).
template <class Each>
void for_each_entry(const HostFd& dir, Each&& each) {
  for_each_name(dir, [&](const std::string& name) {
    struct stat st {};
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) each(name, st);
  });
}

bool plain_file_or_directory(const HostFd& dir, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode));
}

// Adds up the sizes of regular files, not the blocks they occupy. Files in a directory at depth 64
// still count, but its subdirectories are not entered. A subdirectory that fails to open adds
// nothing.
uint64_t bytes_under(const HostFd& dir, int depth = 0) {
  static constexpr int DEPTH_LIMIT = 64;
  uint64_t total = 0;
  for_each_entry(dir, [&](const std::string& name, const struct stat& st) {
    if (S_ISREG(st.st_mode)) total += uint64_t(st.st_size);
    if (S_ISDIR(st.st_mode) && depth < DEPTH_LIMIT)
      total += bytes_under(HostFd(::openat(dir.get(), name.c_str(), DIRECTORY_FLAGS)), depth + 1);
  });
  return total;
}

}  // namespace

namespace {

EntryStat facts(const struct stat& st) {
  return EntryStat{uint64_t(st.st_size), int64_t(st.st_mtime), (st.st_mode & S_IWUSR) != 0,
                   unsigned(st.st_mode & 07777)};
}

}  // namespace

std::optional<EntryStat> stat_entry(const HostFd& dir, const std::string& host_name) {
  struct stat st {};
  if (::fstatat(dir.get(), host_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return facts(st);
}

// The facts read with the directory are preferred, and the host is asked only when the entry
// carries none. If that fails too, the entry counts as writable.
bool is_read_only(const Drive& drive, const HostFd& dir, const DirEntry& entry) {
  if (drive.config.read_only) return true;
  const auto st = entry.stat ? entry.stat : stat_entry(dir, entry.host);
  return st && !st->owner_write;
}

uint8_t attribute_of(const Drive& drive, const HostFd& dir, const DirEntry& entry) {
  if (entry.directory) return ATTRIBUTE_DIRECTORY;
  return uint8_t(ATTRIBUTE_ARCHIVE | (is_read_only(drive, dir, entry) ? ATTRIBUTE_READ_ONLY : 0));
}

// host_name must be a single component, because O_NOFOLLOW refuses a link only in the last one.
HostFd open_entry(const HostFd& dir, const std::string& host_name, int flags, unsigned mode) {
  return HostFd(::openat(dir.get(), host_name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode_t(mode)));
}

Drives::Drives(std::vector<DriveConfig> configs, char current) {
  const bool has_c = std::any_of(configs.begin(), configs.end(), [](const DriveConfig& d) {
    return std::toupper(static_cast<unsigned char>(d.letter)) == 'C';
  });
  // With no C: configured, the working directory becomes C:. This also makes sure that the
  // fallback to drive 2 at the end of the constructor exists.
  if (!has_c) {
    DriveConfig c;
    c.letter = 'C';
    c.folder = fs::current_path();
    configs.push_back(c);
  }
  for (DriveConfig& config : configs) {
    const char letter = char(std::toupper(static_cast<unsigned char>(config.letter)));
    if (letter < 'A' || letter > 'Z') throw std::invalid_argument("drive letter out of A..Z");
    // Only the drives added by earlier rounds are searched, after upper-casing, so 'c' and 'C'
    // clash.
    if (find_letter(letter)) throw std::invalid_argument(std::string("drive ") + letter + ": twice");
    config.letter = letter;
    // A not-ready drive without a folder skips the check and keeps a null root, so resolving a
    // path on it gives "path not found".
    if (config.state != DriveState::NotReady || !config.folder.empty()) {
      std::error_code ec;
      // Links in the configured path are resolved here; otherwise the open below, which follows no
      // link in the last component, would refuse a folder given through one.
      const fs::path folder = fs::canonical(config.folder, ec);
      if (ec || !fs::is_directory(folder))
        throw std::invalid_argument("drive " + std::string(1, letter) +
                                    ": folder not found: " + config.folder.string());
      config.folder = folder;
    }
    DirHandle root;
    if (!config.folder.empty()) {
      root = hold(HostFd(::open(config.folder.c_str(), DIRECTORY_FLAGS)));
      if (!root)
        throw std::invalid_argument("drive " + std::string(1, letter) +
                                    ": folder cannot be opened: " + config.folder.string());
    }
    drives_.push_back(Drive{config, letter - 'A', {}, std::move(root), std::nullopt});
  }
  const int wanted = std::toupper(static_cast<unsigned char>(current)) - 'A';
  current_ = find(wanted) ? wanted : 2;
}

// The result points into drives_, which grows only in the constructor. Pointers kept elsewhere,
// such as the one in Resolved, rely on that.
Drive* Drives::find(int number) {
  for (Drive& d : drives_)
    if (d.number == number) return &d;
  return nullptr;
}

Drive* Drives::find_letter(char letter) {
  return find(std::toupper(static_cast<unsigned char>(letter)) - 'A');
}

bool Drives::select(int number) {
  if (!find(number)) return false;
  current_ = number;
  return true;
}

int Drives::count() const {
  // Starting at 4 (E:) gives the minimum of 5. The highest letter counts, not how many drives
  // there are: C: and H: alone give 8.
  int last = 4;
  for (const Drive& d : drives_) last = std::max(last, d.number);
  return last + 1;
}

Drive* Drives::drive_of(const DosPath& path) {
  return find(path.drive < 0 ? current_ : path.drive);
}

// Only the names that do not fit 8.3 need a look at what they are.
int Drives::unlisted(const HostFd& dir) {
  int count = 0;
  for_each_name(dir, [&](const std::string& host) {
    if (!dos_name(host) && !is_staged_name(host) && plain_file_or_directory(dir, host)) ++count;
  });
  return count;
}

bool Drives::taken_on_host(const HostFd& dir, const std::string& name) {
  bool taken = false;
  for_each_name(dir, [&](const std::string& host) {
    // The cheap test comes first, so dos_name runs on few names; once a match is found, neither
    // runs again.
    taken = taken || (may_fold_to(host, name) && dos_name(host) == name);
  });
  return taken;
}

std::vector<std::string> Drives::host_names(const HostFd& dir) {
  std::vector<std::string> out;
  for_each_name(dir, [&](const std::string& host) { out.push_back(host); });
  return out;
}

// One pass over the folder: each name is looked at once, the hidden files
// of files being made not at all.
Drives::Listed Drives::list(const HostFd& dir) {
  Listed listed;
  std::vector<DirEntry>& out = listed.entries;
  for_each_name(dir, [&](const std::string& host) {
    const auto name = dos_name(host);
    if (!name && is_staged_name(host)) return;
    struct stat st {};
    // An entry removed since its name was read is passed over, and is not counted as unlisted
    // either.
    if (::fstatat(dir.get(), host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    const bool directory = S_ISDIR(st.st_mode);
    if (!directory && !S_ISREG(st.st_mode)) return;
    if (name)
      out.push_back(DirEntry{*name, host, directory, facts(st)});
    else
      ++listed.unlisted;
  });
  // Sorted by DOS name; of two host names that fold to the same DOS name the
  // first in host order wins, so every lookup sees the same entry.
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    const int by_name = a.name.compare(b.name);
    return by_name != 0 ? by_name < 0 : a.host < b.host;
  });
  // unique keeps the first of each run of equal names, so it depends on the sort above. For host
  // files "README" and "readme" the upper-case one stays, as its bytes sort lower.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const DirEntry& a, const DirEntry& b) { return a.name == b.name; }),
            out.end());
  return listed;
}

// The entry list would give for `name`, without a look at the others: of
// the plain files and directories whose host names fold to it, the first
// in host order.
std::optional<DirEntry> Drives::lookup(const HostFd& dir, const std::string& name) {
  std::optional<DirEntry> found;
  for_each_name(dir, [&](const std::string& host) {
    // This is the tie-break of list, made before the costlier folding and status calls. The two
    // must agree, or a listed entry and an opened one could differ.
    if (found && found->host < host) return;
    if (!may_fold_to(host, name) || dos_name(host) != name) return;
    struct stat st {};
    if (::fstatat(dir.get(), host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return;
    found = DirEntry{name, host, S_ISDIR(st.st_mode), facts(st)};
  });
  return found;
}

namespace {

// The subdirectory `entry` of `dir`, held open; null when it is not one
// (any more).
DirHandle open_subdirectory(const HostFd& dir, const DirEntry& entry) {
  if (!entry.directory) return nullptr;
  return hold(open_entry(dir, entry.host, DIRECTORY_FLAGS));
}

}  // namespace

// Walks from the drive's root each time and gives null as soon as a part is missing or is no
// directory. An empty list gives the root itself.
DirHandle Drives::host_directory(Drive& drive, const std::vector<std::string>& dir) {
  DirHandle host = drive.root;
  for (const std::string& part : dir) {
    if (!host) return nullptr;
    const auto entry = lookup(*host, part);
    if (!entry) return nullptr;
    host = open_subdirectory(*host, *entry);
  }
  return host;
}

Drives::Outcome Drives::resolve(Drive& drive, const DosPath& path, bool wildcards) {
  // Works on a copy, so the drive's current directory stays as it is whatever the outcome.
  std::vector<std::string> dir = path.absolute ? std::vector<std::string>{} : drive.cwd;
  // A current directory that went away on the host is no place to start.
  DirHandle host = host_directory(drive, dir);
  if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  Resolved r;
  r.drive = &drive;
  for (size_t i = 0; i + 1 < path.parts.size(); ++i) {
    const std::string& part = path.parts[i];
    if (part.empty() || part == ".") {
      // An empty part is accepted only in first place; one further in, as between two separators
      // in a row, is an error.
      if (part.empty() && i > 0) return {std::nullopt, ERROR_PATH_NOT_FOUND};
      continue;
    }
    if (part == "..") {
      if (dir.empty()) return {std::nullopt, ERROR_PATH_NOT_FOUND};
      dir.pop_back();
      // The parent is found again from the root by its DOS names. The host's own ".." is not used,
      // since it could lead elsewhere if the directory was moved meanwhile.
      host = host_directory(drive, dir);
      if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
      continue;
    }
    const auto name = dos_name(part);
    if (!name) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    const auto entry = lookup(*host, *name);
    if (!entry) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    host = open_subdirectory(*host, *entry);
    if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    dir.push_back(*name);
  }
  // path.parts must hold at least one part, as back() on an empty vector is undefined.
  const std::string& last = path.parts.back();
  if (last == "..") {
    if (dir.empty()) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    dir.pop_back();
    host = host_directory(drive, dir);
    if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    r.names_directory = true;
  } else if (last.empty() || last == ".") {
    r.names_directory = true;
  } else {
    // An invalid or absent last name is not an error here: the outcome succeeds with name or entry
    // left empty, and the caller decides. A wildcard pattern gets no lookup, as it names no single
    // entry.
    r.name = dos_name(last, wildcards);
    if (r.name && r.name->find_first_of("?*") == std::string::npos)
      r.entry = lookup(*host, *r.name);
  }
  r.dir = std::move(dir);
  r.host_dir = std::move(host);
  r.last = last;
  return {std::move(r), 0};
}

std::optional<uint64_t> Drives::free_bytes(Drive& drive, uint64_t also_free) {
  if (!drive.config.capacity) return std::nullopt;
  if (!drive.used) drive.used = drive.root ? bytes_under(*drive.root) : 0;
  // The replaced bytes are added before subtracting, so a nearly full drive can still take the new
  // file: capacity 1000, used 900 and also_free 300 leave 400. An overfull drive gives 0 instead
  // of wrapping.
  const uint64_t room = *drive.config.capacity + also_free;
  return room > *drive.used ? room - *drive.used : 0;
}

void Drives::add_used(Drive& drive, int64_t delta) {
  // Without a first count there is no total to adjust. Later the total stops at 0: 100 used with a
  // delta of -150 gives 0, not a huge unsigned number.
  if (!drive.used) return;
  *drive.used = delta < 0 && uint64_t(-delta) > *drive.used ? 0 : uint64_t(int64_t(*drive.used) + delta);
}

}  // namespace pc::dos
