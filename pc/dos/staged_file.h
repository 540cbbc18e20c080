// SPDX-License-Identifier: MIT
#pragma once
// A file being made by a create (3Ch, and 5Ah and 5Bh through it). Its
// bytes go into a hidden host file in the directory it is made in, under a
// name DOS never lists (it does not fit 8.3); when its last handle closes
// its held writes (held_writes.h) go out, it is flushed to the disk and
// renamed over its name in one step. So the name holds either the whole
// old file or the whole new one at every instant, also when the PC is
// stopped or the host process dies halfway.
// The name it takes is the host entry DOS resolved at the create (one of
// several host names that fold to the same DOS name), or the new
// upper-case 8.3 name.
//
// A file whose making went wrong (a write that did not fit or failed, a
// delete of its name while it is open) is dropped at the close instead:
// the name keeps what it held. So is one still open when the PC goes away.
//
// Hidden names are ".~vello-PID-SERIAL". Those of a host process that no
// longer runs, left by a crash, are removed when this PC first makes a
// file in their directory (later ones can only be this PC's own); DIR does
// not count them among the host names it cannot show.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/drives.h"
#include "pc/dos/held_writes.h"

namespace pc::dos {

// Whether a host name is one of a file being made.
bool is_staged_name(std::string_view host_name);

// Where a host directory lives: two drive letters on one folder, or a
// folder reached twice, give the same place.
struct HostPlace {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const HostPlace&) const = default;
};
std::optional<HostPlace> place_of(int fd);

// What the files one PC makes share: the serial that tells their hidden
// names apart, and the directories already cleared of leftovers.
struct Makings {
  uint32_t serial = 0;
  std::vector<HostPlace> swept;
};

class StagedFile {
 public:
  struct Target {
    std::string host;          // the host name it takes
    std::string dos;           // its 8.3 name
    bool replaces = false;     // an existing file of that name is replaced
    uint64_t replaced_bytes = 0;  // that file's size
    mode_t mode = 0644;        // the host permissions it gets
  };

  // Makes the hidden file in `dir` and opens it for reading and writing
  // into `fd`. Nothing when the host refuses.
  static std::optional<StagedFile> make(DirHandle dir, Target target, Makings& makings, HostFd& fd);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  ~StagedFile();

  const Target& target() const { return target_; }
  const HostPlace& place() const { return place_; }
  bool spoiled() const { return spoiled_; }
  // The making went wrong: the file is dropped at the close.
  void spoil() { spoiled_ = true; }
  // The bytes written that have not gone to the hidden file yet.
  HeldWrites& held() { return held_; }
  const HeldWrites& held() const { return held_; }

  // The data on the disk; false when the host could not write it.
  static bool flush(int fd);
  // The hidden file takes its name; false when the host refused (a link
  // or pipe took the name meanwhile, the folder went away).
  bool take_name();
  // Removes the hidden file.
  void drop();

 private:
  StagedFile(DirHandle dir, HostPlace place, std::string hidden, Target target)
      : dir_(std::move(dir)), place_(place), hidden_(std::move(hidden)), target_(std::move(target)) {}

  DirHandle dir_;
  HostPlace place_;
  std::string hidden_;   // empty once it took its name or was dropped
  Target target_;
  HeldWrites held_;
  bool spoiled_ = false;
};

}  // namespace pc::dos
