// SPDX-License-Identifier: MIT
#include "host/transfer/arrival.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "host/transfer/short_name.h"
#include "pc/dos/host_fd.h"
#include "pc/dos/staged_file.h"

namespace transfer {
namespace {

// Tries at a name another process took between the look and the rename.
constexpr int NAME_TRIES = 8;
// Serials for the hidden files, apart from those the PC's own DOS uses.
constexpr uint32_t FIRST_SERIAL = 0x80000000u;

std::string drive_text(char letter) { return std::string(1, letter) + ":"; }

// Reads errno, so nothing that may change it should come between the failing call and this one.
[[noreturn]] void fail_errno(const std::string& what) { throw TransferError(what + ": " + std::strerror(errno)); }

// One write may take only part of the bytes, so the rest is offered again: of 100 bytes with 60
// taken, the next call gets the last 40. An interrupted call is repeated, and a return of 0 counts
// as failure, which keeps the loop from spinning. With no bytes it succeeds without a write.
bool write_all(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(std::size_t(n));
  }
  return true;
}

// The 8.3 forms of every host name in the folder.
std::set<std::string> names_on_host(const pc::dos::HostFd& folder) {
  // Host names for which dos_name gives nothing are left out, and two names with the same 8.3 form
  // count once.
  std::set<std::string> names;
  for (const std::string& host : pc::dos::Drives::host_names(folder))
    if (const auto name = pc::dos::dos_name(host)) names.insert(*name);
  return names;
}

// Makes the file whole under a free name of the series for `host_name`;
// the name it took.
std::string write_new(const Destination& to, std::string_view host_name, std::span<const uint8_t> bytes) {
  // Both size checks come before anything is made on the drive. A file of exactly the limit, or of
  // exactly the free bytes, still passes.
  if (bytes.size() > FILE_MAX_BYTES) throw TransferError("it is larger than 32 MB, more than a drive of the PC takes");
  if (to.free_bytes && bytes.size() > *to.free_bytes)
    throw TransferError("there is no room for it on " + drive_text(to.letter) + " (" +
                        std::to_string(*to.free_bytes) + " bytes free)");
  std::set<std::string> taken = names_on_host(*to.folder);
  // Holds `taken` by reference, so a name added after a lost race is passed over when short_name
  // asks again in the next round.
  const auto is_taken = [&](const std::string& name) {
    return taken.count(name) > 0 || (to.being_made && to.being_made(name));
  };
  pc::dos::Makings makings{FIRST_SERIAL, {}};
  // Each round stages a new file and writes all the bytes again; only a name taken meanwhile leads
  // to another round, while other failures throw at once.
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    const auto name = short_name(host_name, is_taken);
    if (!name) throw TransferError("every name it could take on " + drive_text(to.letter) + " is taken");
    pc::dos::HostFd fd;
    auto staged = pc::dos::StagedFile::make(to.folder, {*name, *name}, makings, fd);
    if (!staged) fail_errno("cannot make a file on " + drive_text(to.letter));
    if (!write_all(fd.get(), bytes) || !pc::dos::StagedFile::flush(fd.get()))
      fail_errno("cannot write it on " + drive_text(to.letter));
    // Lets go of the descriptor before the file takes its name; the bytes have been written and
    // flushed by then.
    fd = pc::dos::HostFd();
    if (staged->take_name()) return *name;
    // Something on the host took the name meanwhile: the next one.
    taken.insert(*name);
  }
  throw TransferError("the names it could take on " + drive_text(to.letter) + " kept being taken");
}

// The host name with the extension PAG, for the page a picture makes.
std::string page_name_for(std::string_view host_name) {
  // Only the last dot counts, and one at the very start belongs to the stem: photo.old.png gives
  // photo.old.PAG, photo gives photo.PAG and .png gives .png.PAG.
  const std::size_t dot = host_name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? host_name : host_name.substr(0, dot);
  return std::string(stem) + ".PAG";
}

}  // namespace

// The free space is the count at this call. A Destination kept for a second file would still show
// the room there was before the first, so make a new one for each file.
Destination drive_destination(pc::dos::Dos& dos, char letter) {
  auto drive = dos.host_drive(letter);
  if (!drive)
    throw TransferError(drive_text(letter) + " takes no files now (there is no such drive, or it is not ready, "
                        "write-protected or read-only)");
  return Destination{letter, std::move(drive->root), std::move(drive->being_made), drive->free_bytes};
}

Destination folder_destination(const std::filesystem::path& folder, char letter) {
  // O_DIRECTORY makes the open fail for anything but a folder. The two members left empty below
  // switch off the checks for files being made and for free space.
  pc::dos::HostFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) fail_errno("cannot open the folder " + folder.string());
  return Destination{letter, std::make_shared<const pc::dos::HostFd>(std::move(fd)), {}, {}};
}

std::string arrival_note(const Arrival& a) {
  const std::string where = a.from + " arrived on " + drive_text(a.letter) + " as " + a.name;
  if (a.converted) return where + ", a page made of the picture";
  return where + " (" + kind_text(a.kind) + ")";
}

// The name stays empty until write_new returns it. Since write_new throws on failure, an Arrival
// comes back only for a file that is in place.
Arrival bring_in_file(const Destination& to, std::string_view host_name, std::span<const uint8_t> bytes) {
  Arrival a{to.letter, std::string(host_name), {}, kind_of(host_name, bytes), false, bytes.size()};
  a.name = write_new(to, host_name, bytes);
  return a;
}

Arrival bring_in_picture(const Destination& to, std::string_view host_name, const Raster& raster,
                         const convert::PictureOptions& options) {
  // The page is made whole before the drive is touched, so a picture that cannot be converted
  // leaves nothing there. The bytes reported are those of the page, not of the raster.
  const std::vector<uint8_t> page = picture_page_file(raster, options);
  Arrival a{to.letter, std::string(host_name), {}, FileKind::Page, true, page.size()};
  a.name = write_new(to, page_name_for(host_name), page);
  return a;
}

Arrival bring_in_file(pc::dos::Dos& dos, char letter, std::string_view host_name,
                      std::span<const uint8_t> bytes) {
  Arrival a = bring_in_file(drive_destination(dos, letter), host_name, bytes);
  // Reached only when the file has arrived, as a failure throws before it; DOS is not told of
  // bytes that were never added.
  dos.host_file_added(letter, a.bytes);
  return a;
}

Arrival bring_in_picture(pc::dos::Dos& dos, char letter, std::string_view host_name, const Raster& raster,
                         const convert::PictureOptions& options) {
  Arrival a = bring_in_picture(drive_destination(dos, letter), host_name, raster, options);
  // Counts the size of the page file, which is what now lies on the drive.
  dos.host_file_added(letter, a.bytes);
  return a;
}

}  // namespace transfer
