// SPDX-License-Identifier: MIT
// 57h: the date and time of an open file. AL 00h gets them (CX time, DX
// date), AL 01h sets them from CX and DX; the host file's modification
// time holds them (a write-protected drive raises its critical error, a
// read-only one refuses). A device has no stamp of its own: it reads as now, and
// setting it changes nothing.

#include <sys/stat.h>

#include <ctime>

#include "pc/dos/dos_stamp.h"
#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr uint8_t GET_STAMP = 0x00, SET_STAMP = 0x01;

// A file being made gets its held writes first: they would change its
// host stamp when they went out later.
void get_stamp(OpenFile& file, Call& c) {
  std::time_t modified = std::time(nullptr);
  struct stat st {};
  if (file.device == Device::None) {
    if (!release_held(file) || ::fstat(file.fd.get(), &st) != 0) return c.fail(ERROR_ACCESS_DENIED);
    modified = st.st_mtime;
  }
  const DosStamp stamp = dos_stamp(modified);
  c.out.cx = stamp.time;
  c.out.dx = stamp.date;
  c.ok();
}

void set_stamp(DosKernel& k, OpenFile& file, Call& c) {
  if (file.device != Device::None) return c.ok();
  Drive* drive = k.drives.find(file.drive);
  if (!drive || drive->config.read_only) return c.fail(ERROR_ACCESS_DENIED);
  const Critical state = k.check_drive(*drive, Access::Write, false);
  if (state == Critical::Fail) return c.fail(ERROR_FAIL_I24);
  if (state == Critical::Ignore) return c.ok();
  const std::time_t when = host_time(DosStamp{c.in.cx, c.in.dx});
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  if (when == std::time_t(-1) || !release_held(file) || ::futimens(file.fd.get(), times) != 0)
    return c.fail(ERROR_ACCESS_DENIED);
  c.ok();
}

void file_stamp(DosKernel& k, Call& c) {
  OpenFile* file = k.files.by_handle(k.memory, k.current_psp, c.in.bx);
  if (!file) return c.fail(ERROR_INVALID_HANDLE);
  if (c.in.al() == GET_STAMP) return get_stamp(*file, c);
  if (c.in.al() == SET_STAMP) return set_stamp(k, *file, c);
  c.fail(ERROR_INVALID_FUNCTION);
}

}  // namespace

void add_file_time_functions(DosKernel& k) { k.functions[0x57] = file_stamp; }

}  // namespace pc::dos
