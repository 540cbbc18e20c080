#include "pc/dos/drives.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

#include "pc/dos/errors.h"

namespace pc::dos {

namespace fs = std::filesystem;

namespace {

uint64_t bytes_under(const fs::path& root) {
  uint64_t total = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code size_ec;
    if (it->is_regular_file(size_ec) && !it->is_symlink(size_ec)) {
      const auto size = it->file_size(size_ec);
      if (!size_ec) total += size;
    }
  }
  return total;
}

}  // namespace

bool is_read_only(const Drive& drive, const fs::path& host) {
  if (drive.config.read_only) return true;
  std::error_code ec;
  const auto perms = fs::symlink_status(host, ec).permissions();
  return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

uint8_t attribute_of(const Drive& drive, const DirEntry& entry) {
  if (entry.directory) return ATTRIBUTE_DIRECTORY;
  return uint8_t(ATTRIBUTE_ARCHIVE | (is_read_only(drive, entry.host) ? ATTRIBUTE_READ_ONLY : 0));
}

Drives::Drives(std::vector<DriveConfig> configs, char current) {
  const bool has_c = std::any_of(configs.begin(), configs.end(), [](const DriveConfig& d) {
    return std::toupper(static_cast<unsigned char>(d.letter)) == 'C';
  });
  if (!has_c) {
    DriveConfig c;
    c.letter = 'C';
    c.folder = fs::current_path();
    configs.push_back(c);
  }
  for (DriveConfig& config : configs) {
    const char letter = char(std::toupper(static_cast<unsigned char>(config.letter)));
    if (letter < 'A' || letter > 'Z') throw std::invalid_argument("drive letter out of A..Z");
    if (find_letter(letter)) throw std::invalid_argument(std::string("drive ") + letter + ": twice");
    config.letter = letter;
    if (config.state != DriveState::NotReady || !config.folder.empty()) {
      std::error_code ec;
      const fs::path folder = fs::canonical(config.folder, ec);
      if (ec || !fs::is_directory(folder))
        throw std::invalid_argument("drive " + std::string(1, letter) +
                                    ": folder not found: " + config.folder.string());
      config.folder = folder;
    }
    drives_.push_back(Drive{config, letter - 'A', {}, std::nullopt});
  }
  const int wanted = std::toupper(static_cast<unsigned char>(current)) - 'A';
  current_ = find(wanted) ? wanted : 2;
}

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
  int last = 4;
  for (const Drive& d : drives_) last = std::max(last, d.number);
  return last + 1;
}

Drive* Drives::drive_of(const DosPath& path) {
  return find(path.drive < 0 ? current_ : path.drive);
}

std::vector<DirEntry> Drives::list(const fs::path& host_dir) {
  std::vector<DirEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(host_dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code status_ec;
    const fs::file_status status = it->symlink_status(status_ec);
    if (status_ec) continue;
    const bool directory = fs::is_directory(status);
    if (!directory && !fs::is_regular_file(status)) continue;
    const auto name = dos_name(it->path().filename().string());
    if (!name) continue;
    out.push_back(DirEntry{*name, it->path(), directory});
  }
  // Sorted by DOS name; of two host names that fold to the same DOS name the
  // first in host order wins, so every lookup sees the same entry.
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    return a.name != b.name ? a.name < b.name : a.host.filename() < b.host.filename();
  });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const DirEntry& a, const DirEntry& b) { return a.name == b.name; }),
            out.end());
  return out;
}

std::optional<DirEntry> Drives::lookup(const fs::path& host_dir, const std::string& name) {
  for (DirEntry& e : list(host_dir))
    if (e.name == name) return std::move(e);
  return std::nullopt;
}

std::optional<fs::path> Drives::host_directory(Drive& drive, const std::vector<std::string>& dir) {
  fs::path host = drive.config.folder;
  for (const std::string& part : dir) {
    auto entry = lookup(host, part);
    if (!entry || !entry->directory) return std::nullopt;
    host = entry->host;
  }
  return host;
}

Drives::Outcome Drives::resolve(Drive& drive, const DosPath& path, bool wildcards) {
  std::vector<std::string> dir = path.absolute ? std::vector<std::string>{} : drive.cwd;
  auto host = host_directory(drive, dir);
  if (!host) {
    // The current directory went away under DOS: start again at the root.
    drive.cwd.clear();
    dir.clear();
    host = drive.config.folder;
  }
  Resolved r;
  r.drive = &drive;
  for (size_t i = 0; i + 1 < path.parts.size(); ++i) {
    const std::string& part = path.parts[i];
    if (part.empty() || part == ".") {
      if (part.empty() && i > 0) return {std::nullopt, ERROR_PATH_NOT_FOUND};
      continue;
    }
    if (part == "..") {
      if (dir.empty()) return {std::nullopt, ERROR_PATH_NOT_FOUND};
      dir.pop_back();
      host = host_directory(drive, dir);
      if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
      continue;
    }
    const auto name = dos_name(part);
    if (!name) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    const auto entry = lookup(*host, *name);
    if (!entry || !entry->directory) return {std::nullopt, ERROR_PATH_NOT_FOUND};
    dir.push_back(*name);
    host = entry->host;
  }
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
    r.name = dos_name(last, wildcards);
    if (r.name && r.name->find_first_of("?*") == std::string::npos)
      r.entry = lookup(*host, *r.name);
  }
  r.dir = std::move(dir);
  r.host_dir = std::move(*host);
  r.last = last;
  return {std::move(r), 0};
}

std::optional<uint64_t> Drives::free_bytes(Drive& drive) {
  if (!drive.config.capacity) return std::nullopt;
  if (!drive.used) drive.used = bytes_under(drive.config.folder);
  return *drive.config.capacity > *drive.used ? *drive.config.capacity - *drive.used : 0;
}

void Drives::add_used(Drive& drive, int64_t delta) {
  if (!drive.used) return;
  *drive.used = delta < 0 && uint64_t(-delta) > *drive.used ? 0 : uint64_t(int64_t(*drive.used) + delta);
}

}  // namespace pc::dos
