// SPDX-License-Identifier: MIT
#include "host/web/file_desk.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

#include "host/transfer/arrival.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"
#include "pc/machine.h"

namespace host::web {
namespace {

namespace fs = std::filesystem;

// A path as DOS shows it: "LETTERS\PAGE.PAG".
std::string shown(const std::string& path) {
  std::string text = path;
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Files arrive on the drive in the folder the desk shows.
constexpr char DRIVE = 'C';

DeskAnswer refused(std::string why) { return {DeskAnswer::Refused, std::move(why)}; }

// What `bring` brought in, or why `name` stayed out.
template <class Bring>
DeskAnswer arrived(const std::string& name, Bring bring) {
  // `bring` is passed as a callable so that its work runs inside this try: a TransferError or any
  // other std::exception becomes a refusal with its reason instead of leaving the desk.
  try {
    return {DeskAnswer::Done, transfer::arrival_note(bring())};
  } catch (const std::exception& e) {
    return refused(name + " was not brought in: " + e.what());
  }
}

bool read_only(const fs::path& file) {
  // A file that stat cannot reach counts as writable here; the operation that follows then reports
  // its own error.
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Another entry of `folder` that DOS takes for `dos_name` (names match in
// any case), if there is one.
std::optional<fs::path> same_dos_name(const fs::path& folder, const std::string& dos_name,
                                      const fs::path& except) {
  // A folder that cannot be opened gives an empty walk, and so no match.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    // Without this, a file renamed to its own DOS name, such as readme.txt to README.TXT, would be
    // refused as its own duplicate.
    if (entry.path() == except) continue;
    if (pc::dos::dos_name(entry.path().filename().string()) == dos_name) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

// Only references to the machine and to DOS are kept, so both must outlive the desk.
FileDesk::FileDesk(fs::path folder, pc::Machine& machine, pc::dos::Dos& dos)
    : folder_(std::move(folder)), machine_(machine), dos_(dos) {}

// Builds the host path part by part below folder_. An empty result means refused, with `refusal`
// filled in; callers must test for it before using the path.
fs::path FileDesk::file_of(const std::string& path, DeskAnswer& refusal) const {
  fs::path file = folder_;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty part comes from "", a leading or trailing '/' or a double one. Together with the
    // test for "..", this keeps the page's path from climbing out of the folder by its spelling.
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) {
      refusal = refused("There is no file " + shown(path) + " on C:.");
      return {};
    }
    file /= part;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::error_code ec;
  // symlink_status does not follow a link in the last part, so a link is refused just as a folder
  // or a missing file is.
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
    refusal = refused("There is no file " + shown(path) + " on C:.");
    return {};
  }
  return file;
}

DeskAnswer FileDesk::remove(const std::string& path) {
  DeskAnswer refusal;
  const fs::path file = file_of(path, refusal);
  if (file.empty()) return refusal;
  if (dos_.is_open(file)) return refused(shown(path) + " is open in the PC: close it there first.");
  // Asked explicitly because on a POSIX file system deleting depends on the folder's permissions,
  // not on the file's own write bit.
  if (read_only(file)) return refused(shown(path) + " is read-only: DOS does not delete it.");
  std::error_code ec;
  if (!fs::remove(file, ec)) return refused(shown(path) + " could not be deleted: " + ec.message() + ".");
  return {DeskAnswer::Done, shown(path) + " deleted."};
}

DeskAnswer FileDesk::rename(const std::string& path, const std::string& name) {
  DeskAnswer refusal;
  const fs::path file = file_of(path, refusal);
  if (file.empty()) return refusal;
  const std::optional<std::string> dos = pc::dos::dos_name(name);
  // From here on the DOS form is used, not the name as typed. A device name such as CON is refused
  // even with an extension.
  if (!dos || pc::dos::device_name(*dos) != pc::dos::Device::None)
    return refused("\"" + name + "\" is no DOS file name: up to 8 letters or digits, a dot and up to 3 more.");
  const fs::path target = file.parent_path() / *dos;
  // Compared as DOS names because the host may keep page.pag and PAGE.PAG as two files where DOS
  // sees one. It has to come before fs::rename, which replaces an existing target without asking.
  if (same_dos_name(file.parent_path(), *dos, file)) return refused("C: has a file " + *dos + " already.");
  if (dos_.is_open(file)) return refused(shown(path) + " is open in the PC: close it there first.");
  // The folder scan sees only entries on the host, so DOS is also asked whether a program holds
  // the new name open.
  if (dos_.is_open(target)) return refused("The PC is writing a file " + *dos + ": wait until it is done.");
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return refused(shown(path) + " could not be renamed: " + ec.message() + ".");
  return {DeskAnswer::Done, shown(path) + " is now " + *dos + "."};
}

DeskAnswer FileDesk::bring_in(const std::string& name, std::span<const uint8_t> bytes) {
  // Decided before anything is written: a picture leaves the drive untouched, and its raw bytes
  // never reach bring_in_file.
  if (transfer::is_picture(transfer::kind_of(name, bytes))) return {DeskAnswer::Picture, ""};
  return arrived(name, [&] { return transfer::bring_in_file(dos_, DRIVE, name, bytes); });
}

DeskAnswer FileDesk::bring_in_picture(const std::string& name, const transfer::Raster& raster,
                                      const convert::PictureOptions& options) {
  return arrived(name, [&] { return transfer::bring_in_picture(dos_, DRIVE, name, raster, options); });
}

CanvasPicture FileDesk::screen(bool aspect) const { return screen_picture(render_screen(machine_), aspect); }

}  // namespace host::web
