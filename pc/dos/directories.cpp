// SPDX-License-Identifier: MIT
// Drive and directory functions: 0Eh/19h current drive, 1Ah/2Fh the disk
// transfer address, 36h free space, 3Bh/47h current directory, 4Eh/4Fh
// directory search.

#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>

#include "pc/dos/dos_stamp.h"
#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr uint16_t CWD_BUFFER = 64;

// Reserved part of the search record: where the search goes on.
constexpr uint16_t FIND_DRIVE = 0;      // drive number + 1
constexpr uint16_t FIND_PATTERN = 1;    // 11 bytes, FCB form
constexpr uint16_t FIND_SEARCH = 12;    // the attributes searched for
constexpr uint16_t FIND_NEXT = 13;      // word: index of the next entry
constexpr uint16_t FIND_SLOT = 15;      // slot of DosKernel::searches
constexpr uint16_t FIND_GENERATION = 16;  // doubleword: the slot's generation

// Cluster geometry reported by 36h: 4 sectors of 512 bytes.
constexpr uint16_t SECTORS_PER_CLUSTER = 4;
constexpr uint16_t BYTES_PER_SECTOR = 512;
constexpr uint32_t CLUSTER_BYTES = SECTORS_PER_CLUSTER * BYTES_PER_SECTOR;
constexpr uint16_t UNLIMITED_CLUSTERS = 0x3FFF;

int drive_number(DosKernel& k, uint8_t dl) { return dl == 0 ? k.drives.current() : dl - 1; }

void select_drive(DosKernel& k, Call& c) {
  k.drives.select(c.in.dl());
  c.out.set_al(uint8_t(k.drives.count()));
}

void current_drive(DosKernel& k, Call& c) { c.out.set_al(uint8_t(k.drives.current())); }

void set_dta(DosKernel& k, Call& c) { k.dta = c.ds_dx(); }

void get_dta(DosKernel& k, Call& c) {
  c.out.es = k.dta.segment;
  c.out.bx = k.dta.offset;
}

void free_space(DosKernel& k, Call& c) {
  Drive* drive = k.drives.find(drive_number(k, c.in.dl()));
  if (!drive) {
    c.out.ax = 0xFFFF;
    return;
  }
  uint16_t total = UNLIMITED_CLUSTERS;
  uint64_t free = uint64_t(UNLIMITED_CLUSTERS) * CLUSTER_BYTES;
  if (drive->config.capacity) {
    total = uint16_t(std::min<uint64_t>(0xFFFF, *drive->config.capacity / CLUSTER_BYTES));
    free = k.drives.free_bytes(*drive).value_or(0);
  }
  c.out.ax = SECTORS_PER_CLUSTER;
  c.out.cx = BYTES_PER_SECTOR;
  c.out.dx = total;
  c.out.bx = uint16_t(std::min<uint64_t>(total, free / CLUSTER_BYTES));
}

std::string join(const std::vector<std::string>& dir) {
  std::string out;
  for (const std::string& part : dir) out += (out.empty() ? "" : "\\") + part;
  return out;
}

void change_directory(DosKernel& k, Call& c) {
  auto look = k.resolve(c.ds_dx(), Access::Read);
  if (look.error) return c.fail(look.error == ERROR_FAIL_I24 ? uint16_t(ERROR_FAIL_I24) : uint16_t(ERROR_PATH_NOT_FOUND));
  Resolved& r = *look.path;
  std::vector<std::string> dir = r.dir;
  if (!r.names_directory) {
    if (!r.entry || !r.entry->directory) return c.fail(ERROR_PATH_NOT_FOUND);
    dir.push_back(r.entry->name);
  }
  if (join(dir).size() > DIRECTORY_PATH_LIMIT) return c.fail(ERROR_PATH_NOT_FOUND);
  r.drive->cwd = std::move(dir);
  c.ok();
}

// 47h: DL the drive (0 = current), DS:SI a 64-byte buffer for the path
// without drive and leading backslash.
void current_directory(DosKernel& k, Call& c) {
  Drive* drive = k.drives.find(drive_number(k, c.in.dl()));
  if (!drive) return c.fail(ERROR_INVALID_DRIVE);
  if (k.check_drive(*drive, Access::Read, false) != Critical::Go) return c.fail(ERROR_FAIL_I24);
  const std::string path = join(drive->cwd).substr(0, CWD_BUFFER - 1);
  k.memory.write_string(FarPtr{c.in.si, c.in.ds}.linear(), path);
  c.out.ax = 0x0100;
  c.ok();
}

// The stamp of a directory entry; 1-1-80 when it cannot be read.
DosStamp entry_stamp(const std::optional<EntryStat>& st) {
  return st ? dos_stamp(std::time_t(st->modified)) : DosStamp{};
}

// The entries a search walks through, listed once when it starts: "." and
// ".." in a subdirectory, then the directory's 8.3 entries, each with its
// size, time and attribute as read then. Find-next takes the next of them,
// so a whole listing costs one pass over the host folder.
std::shared_ptr<const DosKernel::Listing> search_listing(DirHandle dir, bool subdirectory) {
  auto out = std::make_shared<DosKernel::Listing>();
  if (subdirectory) {
    // Both carry the facts of the directory itself.
    const auto here = stat_entry(*dir, ".");
    out->entries.push_back(DirEntry{".", ".", true, here});
    out->entries.push_back(DirEntry{"..", ".", true, here});
  }
  auto listed = Drives::list(*dir);
  out->entries.insert(out->entries.end(), std::make_move_iterator(listed.entries.begin()),
                      std::make_move_iterator(listed.entries.end()));
  out->unlisted = listed.unlisted;
  out->dir = std::move(dir);
  return out;
}

FcbName entry_fcb(const std::string& name) {
  if (name == "." || name == "..") {
    FcbName out;
    out.fill(' ');
    std::copy(name.begin(), name.end(), out.begin());
    return out;
  }
  return fcb_name(name);
}

// Fills the DTA record with the first matching entry of the listing from
// `from`; false when there is none.
bool search_from(DosKernel& k, Drive& drive, const DosKernel::Listing& listing, uint16_t from,
                 FarPtr record) {
  const uint32_t at = record.linear();
  FcbName pattern;
  for (size_t i = 0; i < pattern.size(); ++i)
    pattern[i] = char(k.memory.read8(at + FIND_PATTERN + uint32_t(i)));
  const uint8_t wanted = k.memory.read8(at + FIND_SEARCH);
  if (wanted == ATTRIBUTE_VOLUME) return false;  // the drives carry no labels
  for (size_t i = from; i < listing.entries.size(); ++i) {
    const DirEntry& e = listing.entries[i];
    if (e.directory && !(wanted & ATTRIBUTE_DIRECTORY)) continue;
    if (!fcb_matches(pattern, entry_fcb(e.name))) continue;
    const uint64_t size = e.directory || !e.stat ? 0 : e.stat->size;
    const auto [time, date] = entry_stamp(e.stat);
    k.memory.write16(at + FIND_NEXT, uint16_t(std::min<size_t>(i + 1, 0xFFFF)));
    k.memory.write8(at + FIND_ATTRIBUTE, attribute_of(drive, *listing.dir, e));
    k.memory.write16(at + FIND_TIME, time);
    k.memory.write16(at + FIND_DATE, date);
    k.memory.write16(at + FIND_SIZE, uint16_t(size));
    k.memory.write16(at + FIND_SIZE + 2, uint16_t(size >> 16));
    k.memory.fill(at + FIND_NAME, 13, 0);
    k.memory.write_string(at + FIND_NAME, e.name);
    return true;
  }
  return false;
}

// 4Eh: DS:DX the pattern (wildcards in its last part), CX the attributes:
// files always, directories with 10h. The record goes to the DTA.
void find_first(DosKernel& k, Call& c) {
  auto look = k.resolve(c.ds_dx(), Access::Read, true);
  if (look.error) return c.fail(look.error);
  Resolved& r = *look.path;
  if (r.names_directory || !r.name) return c.fail(ERROR_FILE_NOT_FOUND);
  const uint8_t slot = uint8_t(k.search_generation % k.searches.size());
  const uint32_t generation = ++k.search_generation;
  const auto listing = search_listing(r.host_dir, !r.dir.empty());
  k.searches[slot] = DosKernel::Search{generation, r.drive->number, listing};
  const uint32_t at = k.dta.linear();
  k.memory.fill(at, 21, 0);
  k.memory.write8(at + FIND_DRIVE, uint8_t(r.drive->number + 1));
  const FcbName pattern = fcb_name(*r.name);
  for (size_t i = 0; i < pattern.size(); ++i)
    k.memory.write8(at + FIND_PATTERN + uint32_t(i), uint8_t(pattern[i]));
  k.memory.write8(at + FIND_SEARCH, uint8_t(c.in.cx));
  k.memory.write8(at + FIND_SLOT, slot);
  k.memory.write16(at + FIND_GENERATION, uint16_t(generation));
  k.memory.write16(at + FIND_GENERATION + 2, uint16_t(generation >> 16));
  // DOS 3 answers a valid path without a match with "no more files".
  if (!search_from(k, *r.drive, *listing, 0, k.dta)) return c.fail(ERROR_NO_MORE_FILES);
  c.ok();
}

void find_next(DosKernel& k, Call& c) {
  const DosKernel::Search* found = search_of(k, k.dta);
  if (!found) return c.fail(ERROR_NO_MORE_FILES);
  const DosKernel::Search search = *found;
  Drive* drive = k.drives.find(search.drive);
  if (!drive) return c.fail(ERROR_NO_MORE_FILES);
  if (k.check_drive(*drive, Access::Read, false) != Critical::Go) return c.fail(ERROR_FAIL_I24);
  if (!search.listing ||
      !search_from(k, *drive, *search.listing, k.memory.read16(k.dta.linear() + FIND_NEXT), k.dta))
    return c.fail(ERROR_NO_MORE_FILES);
  c.ok();
}

}  // namespace

const DosKernel::Search* search_of(DosKernel& k, FarPtr record) {
  const uint32_t at = record.linear();
  const uint8_t slot = k.memory.read8(at + FIND_SLOT);
  const uint32_t generation = k.memory.read32(at + FIND_GENERATION);
  if (slot >= k.searches.size() || generation == 0 || k.searches[slot].generation != generation)
    return nullptr;
  return &k.searches[slot];
}

void add_directory_functions(DosKernel& k) {
  static constexpr struct {
    uint8_t ah;
    DosKernel::Function f;
  } table[] = {{0x0E, select_drive},     {0x19, current_drive},     {0x1A, set_dta},
               {0x2F, get_dta},          {0x36, free_space},        {0x3B, change_directory},
               {0x47, current_directory}, {0x4E, find_first},       {0x4F, find_next}};
  for (const auto& e : table) k.functions[e.ah] = e.f;
}

}  // namespace pc::dos
