// SPDX-License-Identifier: MIT
// Functions that make, move or remove names: 39h make a directory, 3Ah
// remove an empty one, 56h rename, 5Ah create a file of a new, unique name,
// 5Bh create a file only when its name is free. The creation itself is
// 3Ch's, once the name is settled.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "pc/dos/host_rename.h"
#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr uint8_t CREATE = 0x3C;
// 5Ah names: eight hexadecimal digits, the first of 00000000, 00000001, ...
// that no entry of the directory has.
constexpr int UNIQUE_TRIES = 4096;
constexpr size_t UNIQUE_NAME_CHARS = 8;

void create_new(DosKernel& k, Call& c) {
  auto look = k.resolve(c.ds_dx(), Access::Write);
  if (look.error) return c.fail(look.error);
  if (look.path->entry || being_made(k, *look.path)) return c.fail(ERROR_FILE_EXISTS);
  k.functions[CREATE](k, c);
}

// DS:DX is a directory path ending in '\' (or empty, or a bare drive);
// DOS appends the new name to it in place, so the caller's buffer needs 13
// bytes beyond the path.
void create_unique(DosKernel& k, Call& c) {
  const FarPtr text = c.ds_dx();
  const std::string dir = k.memory.read_string(text.linear(), PATH_TEXT_LIMIT);
  if (dir.size() + UNIQUE_NAME_CHARS >= PATH_TEXT_LIMIT) return c.fail(ERROR_PATH_NOT_FOUND);
  const bool needs_separator = !dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':';
  if (needs_separator) return c.fail(ERROR_PATH_NOT_FOUND);
  for (int attempt = 0; attempt < UNIQUE_TRIES; ++attempt) {
    char name[UNIQUE_NAME_CHARS + 1];
    std::snprintf(name, sizeof name, "%08X", unsigned(attempt));
    auto look = k.resolve_text(dir + name, Access::Write);
    if (look.error) return c.fail(look.error);
    const Resolved& r = *look.path;
    if (r.entry || being_made(k, r) || Drives::taken_on_host(*r.host_dir, *r.name)) continue;
    k.memory.write_string(text.linear(), dir + name);
    return k.functions[CREATE](k, c);
  }
  c.fail(ERROR_ACCESS_DENIED);
}

// DS:DX the old name, ES:DI the new one, on the same drive; the new name
// must be free, also of host entries DOS does not list (a link or a pipe
// is never replaced) and of a file being made. Files only (DOS 3.3 renames
// no directory); a read-only file may be renamed.
void rename(DosKernel& k, Call& c) {
  auto from = k.resolve(c.ds_dx(), Access::Write);
  if (from.error) return c.fail(from.error);
  auto to = k.resolve(FarPtr{c.in.di, c.in.es}, Access::Write);
  if (to.error) return c.fail(to.error);
  const Resolved& f = *from.path;
  const Resolved& t = *to.path;
  if (!f.entry) return c.fail(f.names_directory ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  if (f.drive != t.drive) return c.fail(ERROR_NOT_SAME_DEVICE);
  if (f.entry->directory || t.names_directory || !t.name || t.entry || f.drive->config.read_only)
    return c.fail(ERROR_ACCESS_DENIED);
  if (device_name(*t.name) != Device::None || being_made(k, t)) return c.fail(ERROR_ACCESS_DENIED);
  if (Drives::taken_on_host(*t.host_dir, *t.name)) return c.fail(ERROR_ACCESS_DENIED);
  if (!rename_to_free_name(f.host_dir->get(), f.entry->host.c_str(), t.host_dir->get(), t.name->c_str()))
    return c.fail(ERROR_ACCESS_DENIED);
  c.ok();
}

// DS:DX a new directory's path; its name must be free.
void make_directory(DosKernel& k, Call& c) {
  auto look = k.resolve(c.ds_dx(), Access::Write);
  if (look.error) return c.fail(look.error);
  const Resolved& r = *look.path;
  if (r.names_directory || !r.name || r.entry || r.drive->config.read_only)
    return c.fail(ERROR_ACCESS_DENIED);
  if (device_name(*r.name) != Device::None) return c.fail(ERROR_ACCESS_DENIED);
  if (::mkdirat(r.host_dir->get(), r.name->c_str(), 0777) != 0) return c.fail(ERROR_ACCESS_DENIED);
  c.ok();
}

// DS:DX an empty directory that is not the drive's current one.
void remove_directory(DosKernel& k, Call& c) {
  auto look = k.resolve(c.ds_dx(), Access::Write);
  if (look.error) return c.fail(look.error);
  const Resolved& r = *look.path;
  if (!r.entry || !r.entry->directory || r.names_directory) return c.fail(ERROR_PATH_NOT_FOUND);
  std::vector<std::string> names = r.dir;
  names.push_back(*r.name);
  if (names == r.drive->cwd) return c.fail(ERROR_CURRENT_DIRECTORY);
  if (r.drive->config.read_only) return c.fail(ERROR_ACCESS_DENIED);
  if (::unlinkat(r.host_dir->get(), r.entry->host.c_str(), AT_REMOVEDIR) != 0)
    return c.fail(ERROR_ACCESS_DENIED);  // not empty
  c.ok();
}

}  // namespace

void add_create_rename_functions(DosKernel& k) {
  k.functions[0x39] = make_directory;
  k.functions[0x3A] = remove_directory;
  k.functions[0x56] = rename;
  k.functions[0x5A] = create_unique;
  k.functions[0x5B] = create_new;
}

}  // namespace pc::dos
