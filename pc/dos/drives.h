// SPDX-License-Identifier: MIT
#pragma once
// The drives: host folders behind drive letters, each with its current
// directory, its state (ready, not ready, write-protected) and an optional
// capacity.
//
// Confinement: a DOS path is never handed to the host as typed. Each drive
// holds its folder open from the start, and every path is resolved from
// that handle one component at a time: each component is matched
// case-insensitively against the 8.3 forms of the entries that the host
// directory really holds, and the entry is opened by its own host name
// relative to its directory's handle, never following a symbolic link
// (openat with O_NOFOLLOW). So nothing outside the folder the drive was
// given can be reached, also when the host renames the folder, replaces it
// or a directory inside it by a link, while the PC runs. ".." stops at the
// drive's root (an error, as on DOS), links are neither listed nor opened,
// and host names that do not fit 8.3 are invisible. New files get the
// validated upper-case 8.3 name.
//
// The current directory is kept as DOS names. When it no longer exists on
// the host (renamed or removed there), it stays what it was and every
// relative path fails with "path not found" until it is changed; DOS never
// falls back to the root in silence.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/host_fd.h"

namespace pc::dos {

// Attribute bits as DOS reports them.
inline constexpr uint8_t ATTRIBUTE_READ_ONLY = 0x01;
inline constexpr uint8_t ATTRIBUTE_VOLUME = 0x08;
inline constexpr uint8_t ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint8_t ATTRIBUTE_ARCHIVE = 0x20;

// A host directory held open; shared by the lookups and searches that use it.
using DirHandle = std::shared_ptr<const HostFd>;

struct Drive {
  DriveConfig config;
  int number = 2;                   // 0 = A
  std::vector<std::string> cwd;     // DOS names of the current directory
  DirHandle root;                   // the drive's folder, open from the start
  std::optional<uint64_t> used;     // bytes in use, counted when first needed
};

// The host's facts about an entry, read without following a link.
struct EntryStat {
  uint64_t size = 0;
  int64_t modified = 0;             // seconds since 1970
  bool owner_write = false;
  unsigned permissions = 0644;      // the host's mode bits
};

// An entry of a host directory as DOS sees it, with its facts as they were
// when the directory was read.
struct DirEntry {
  std::string name;                 // upper-case 8.3
  std::string host;                 // the host's own name in its directory
  bool directory = false;
  std::optional<EntryStat> stat;
};

// The result of resolving a path: the directory it lies in, and its last
// component (empty for the root or a path ending in a separator).
struct Resolved {
  Drive* drive = nullptr;
  std::vector<std::string> dir;     // DOS names from the root
  DirHandle host_dir;               // that directory, held open
  std::string last;                 // as typed
  std::optional<std::string> name;  // the last component's 8.3 form
  std::optional<DirEntry> entry;    // the existing entry it names
  bool names_directory = false;     // root, ".", ".." or trailing separator
};

std::optional<EntryStat> stat_entry(const HostFd& dir, const std::string& host_name);

// Read-only: the drive is, or the host file has no owner write bit.
bool is_read_only(const Drive& drive, const HostFd& dir, const DirEntry& entry);
// Directories 10h; files 20h, plus 01h when read-only.
uint8_t attribute_of(const Drive& drive, const HostFd& dir, const DirEntry& entry);
// Opens an entry of `dir` by its host name, never through a link.
HostFd open_entry(const HostFd& dir, const std::string& host_name, int flags, unsigned mode = 0);

class Drives {
 public:
  Drives(std::vector<DriveConfig> configs, char current);

  Drive* find(int number);
  Drive* find_letter(char letter);
  int current() const { return current_; }
  bool select(int number);
  // DOS's LASTDRIVE: the number of drive letters (at least 5).
  int count() const;

  // The drive a parsed path names, or nothing when it is not configured.
  Drive* drive_of(const DosPath& path);
  // Resolves everything up to the last component (which must be a
  // directory chain that exists); errors are DOS codes.
  struct Outcome {
    std::optional<Resolved> resolved;
    uint16_t error = 0;
  };
  Outcome resolve(Drive& drive, const DosPath& path, bool wildcards = false);

  // The 8.3 entries of a host directory, sorted by name, and how many of
  // its files and directories they leave out (as unlisted counts them).
  struct Listed {
    std::vector<DirEntry> entries;
    int unlisted = 0;
  };
  static Listed list(const HostFd& dir);
  static std::optional<DirEntry> lookup(const HostFd& dir, const std::string& dos_name);
  // The files and directories of a host directory that list leaves out
  // because their names do not fit 8.3 (the hidden files of files being
  // made are DOS's own, not counted).
  static int unlisted(const HostFd& dir);
  // Whether any host entry of the directory, of whatever kind (a link, a
  // pipe), has the 8.3 name `dos_name`: a name to be made must be free of
  // all of them, not only of those DOS lists.
  static bool taken_on_host(const HostFd& dir, const std::string& dos_name);
  // Every host name of a directory but "." and "..".
  static std::vector<std::string> host_names(const HostFd& dir);

  // A drive's directory given by DOS names, held open, if it exists.
  DirHandle host_directory(Drive& drive, const std::vector<std::string>& dir);

  // Capacity accounting. Free bytes, or nothing when unlimited; `also_free`
  // bytes in use count as free (those of a file being replaced).
  std::optional<uint64_t> free_bytes(Drive& drive, uint64_t also_free = 0);
  void add_used(Drive& drive, int64_t delta);

 private:
  std::vector<Drive> drives_;
  int current_ = 2;
};

}  // namespace pc::dos
