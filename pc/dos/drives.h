#pragma once
// The drives: host folders behind drive letters, each with its current
// directory, its state (ready, not ready, write-protected) and an optional
// capacity.
//
// Confinement: a DOS path is never handed to the host as typed. It is
// parsed into components (dos_names.h), each component is matched
// case-insensitively against the 8.3 forms of the entries that the host
// directory really holds, and the host path is built from the drive's
// folder and those entries' own names. ".." stops at the drive's root (an
// error, as on DOS), symbolic links are not followed (they are neither
// listed nor opened), and host names that do not fit 8.3 are invisible.
// New files and directories get the validated upper-case 8.3 name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"

namespace pc::dos {

// Attribute bits as DOS reports them.
inline constexpr uint8_t ATTRIBUTE_READ_ONLY = 0x01;
inline constexpr uint8_t ATTRIBUTE_VOLUME = 0x08;
inline constexpr uint8_t ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint8_t ATTRIBUTE_ARCHIVE = 0x20;

struct Drive {
  DriveConfig config;
  int number = 2;                   // 0 = A
  std::vector<std::string> cwd;     // DOS names of the current directory
  std::optional<uint64_t> used;     // bytes in use, counted when first needed
};

// An entry of a host directory as DOS sees it.
struct DirEntry {
  std::string name;                 // upper-case 8.3
  std::filesystem::path host;       // full host path
  bool directory = false;
};

// The result of resolving a path: the directory it lies in, and its last
// component (empty for the root or a path ending in a separator).
struct Resolved {
  Drive* drive = nullptr;
  std::vector<std::string> dir;     // DOS names from the root
  std::filesystem::path host_dir;
  std::string last;                 // as typed
  std::optional<std::string> name;  // the last component's 8.3 form
  std::optional<DirEntry> entry;    // the existing entry it names
  bool names_directory = false;     // root, ".", ".." or trailing separator
};

// Read-only: the drive is, or the host file has no owner write bit.
bool is_read_only(const Drive& drive, const std::filesystem::path& host);
// Directories 10h; files 20h, plus 01h when read-only.
uint8_t attribute_of(const Drive& drive, const DirEntry& entry);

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

  // The 8.3 entries of a host directory, sorted by name.
  static std::vector<DirEntry> list(const std::filesystem::path& host_dir);
  static std::optional<DirEntry> lookup(const std::filesystem::path& host_dir,
                                        const std::string& dos_name);

  // Host folder of a drive's directory given by DOS names, if it exists.
  std::optional<std::filesystem::path> host_directory(Drive& drive,
                                                      const std::vector<std::string>& dir);

  // Capacity accounting. Free bytes, or nothing when unlimited.
  std::optional<uint64_t> free_bytes(Drive& drive);
  void add_used(Drive& drive, int64_t delta);

 private:
  std::vector<Drive> drives_;
  int current_ = 2;
};

}  // namespace pc::dos
