// SPDX-License-Identifier: MIT
// The making of a file by a create: what it replaces, and its end when its
// last handle closes (staged_file.h). The capacity of a drive counts the
// old file's bytes as free for its own replacement, as DOS would have had
// them after truncating it; they come off the count when the new file
// takes the name.

#include <sys/stat.h>

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr unsigned WRITE_BITS = 0222;
constexpr unsigned NEW_FILE_MODE = 0644;

}  // namespace

uint64_t host_file_size(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? uint64_t(st.st_size) : 0;
}

uint64_t file_size(const OpenFile& file) {
  return file.staged ? file.staged->held().size() : host_file_size(file.fd.get());
}

bool release_held(OpenFile& file) {
  if (!file.staged || file.staged->held().release(file.fd.get())) return true;
  file.staged->spoil();
  return false;
}

StagedFile::Target making_target(const Resolved& r, bool read_only) {
  StagedFile::Target t;
  t.dos = *r.name;
  t.host = r.entry ? r.entry->host : *r.name;
  t.replaces = r.entry.has_value();
  if (r.entry && r.entry->stat) {
    t.replaced_bytes = r.entry->stat->size;
    t.mode = r.entry->stat->permissions;
  } else {
    t.mode = NEW_FILE_MODE;
  }
  if (read_only) t.mode &= ~WRITE_BITS;
  return t;
}

OpenFile* being_made(DosKernel& k, const Resolved& r) {
  if (!r.name || !r.host_dir) return nullptr;
  const auto place = place_of(r.host_dir->get());
  return place ? k.files.making(*place, *r.name) : nullptr;
}

void drop_file(DosKernel& k, OpenFile& file) {
  if (Drive* drive = k.drives.find(file.drive)) k.drives.add_used(*drive, -int64_t(file_size(file)));
  file.staged->spoil();
  file.staged->drop();
}

uint16_t finish_file(DosKernel& k, OpenFile& file, bool may_ask) {
  if (!file.staged) return 0;
  StagedFile& staged = *file.staged;
  Drive* drive = k.drives.find(file.drive);
  if (staged.spoiled() || !drive) {
    drop_file(k, file);
    return 0;
  }
  const bool answers = may_ask ? k.check_drive(*drive, Access::Write, false) == Critical::Go
                               : drive->config.state == DriveState::Ready;
  if (!answers) {
    drop_file(k, file);
    return ERROR_FAIL_I24;
  }
  if (!release_held(file) || !StagedFile::flush(file.fd.get())) {
    drop_file(k, file);
    return ERROR_ACCESS_DENIED;
  }
  k.making(MakingStep::Flushed);
  if (!staged.take_name()) {
    drop_file(k, file);
    return ERROR_ACCESS_DENIED;
  }
  k.making(MakingStep::Named);
  if (staged.target().replaces) k.drives.add_used(*drive, -int64_t(staged.target().replaced_bytes));
  return 0;
}

}  // namespace pc::dos
