// SPDX-License-Identifier: MIT
#pragma once
// Bringing a file from the user's computer into a DOS drive, the one way
// both hosts do it (a file dropped on the window, a file uploaded into the
// web page):
//
//   - the file takes the 8.3 name short_name.h makes of its own name;
//   - nothing on the drive is ever replaced: a name that any entry of the
//     folder holds (also one DOS cannot list, of whatever kind), or that a
//     program on the PC is making a file under, is passed over for the next
//     of its series;
//   - the bytes go into a hidden file beside, which takes its name only once
//     it is whole and on the disk (pc/dos/staged_file.h), never over a link
//     or a device: the drive holds the whole file or nothing of it;
//   - a picture (decoded by the host) arrives as a page file under its own
//     name with the extension PAG.
//
// Files arrive in the drive's root folder. Failures are TransferError.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/transfer/file_kind.h"
#include "host/transfer/picture_page.h"
#include "host/transfer/transfer_error.h"
#include "pc/dos/dos.h"
#include "pc/dos/drives.h"

namespace transfer {

// The largest file brought in (the PC's own disks held 10 or 20 MB).
constexpr uint64_t FILE_MAX_BYTES = 32ull << 20;

// Where files arrive.
struct Destination {
  char letter = 'C';
  pc::dos::DirHandle folder;  // the drive's root folder, held open
  // Whether a program is making a file of this 8.3 name; may be empty.
  std::function<bool(const std::string&)> being_made;
  std::optional<uint64_t> free_bytes;  // nothing: no limit
};

// Drive `letter` of a running DOS: its folder, the files its programs are
// making and its free bytes. A TransferError when DOS has no such drive or
// it takes no files (not ready, write-protected, read-only).
Destination drive_destination(pc::dos::Dos& dos, char letter = 'C');
// A host folder with no PC on it; a TransferError when it cannot be opened.
Destination folder_destination(const std::filesystem::path& folder, char letter = 'C');

// What arrived.
struct Arrival {
  char letter = 'C';
  std::string from;        // the host file's own name
  std::string name;        // the 8.3 name it took
  FileKind kind = FileKind::Other;  // of the file on the drive (a page for a picture)
  bool converted = false;  // a picture made a page
  uint64_t bytes = 0;      // written to the drive
};

// One line for the user: "photo.png arrived on C: as PHOTO.PAG, a page
// made of the picture", "Holiday notes.txt arrived on C: as HOLIDA~1.TXT
// (a text)".
std::string arrival_note(const Arrival& arrival);

// The bytes of the host file `host_name` (its name only, no folder) as
// they are, under their 8.3 name.
Arrival bring_in_file(const Destination& to, std::string_view host_name, std::span<const uint8_t> bytes);

// A decoded picture as a page file named after `host_name` with the
// extension PAG, made as picture_page.h says.
Arrival bring_in_picture(const Destination& to, std::string_view host_name, const Raster& raster,
                         const convert::PictureOptions& options = {});

// The same into a running DOS's drive, which then counts the bytes on it.
Arrival bring_in_file(pc::dos::Dos& dos, char letter, std::string_view host_name,
                      std::span<const uint8_t> bytes);
Arrival bring_in_picture(pc::dos::Dos& dos, char letter, std::string_view host_name, const Raster& raster,
                         const convert::PictureOptions& options = {});

}  // namespace transfer
