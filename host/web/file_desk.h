// SPDX-License-Identifier: MIT
#pragma once
// What the page's files list asks of drive C: while the PC runs, done
// between two of the PC's steps (the page only runs while the PC waits for
// it): a file from the user's computer brought in under its 8.3 name, a
// file removed or renamed unless a program has it open, and the dots the
// PC shows now. The page reaches it through host/web/files.js while a
// DeskOnPage shows it there.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "host/transfer/picture_page.h"
#include "host/web/file_pictures.h"

namespace pc {
class Machine;
}
namespace pc::dos {
class Dos;
}

namespace host::web {

// What became of a request, in `text` for the user: where a file went, or
// why nothing was done.
struct DeskAnswer {
  enum Outcome { Done = 0, Refused = 1, Picture = 2 };
  Outcome outcome = Refused;
  std::string text;
};

class FileDesk {
 public:
  FileDesk(std::filesystem::path folder, pc::Machine& machine, pc::dos::Dos& dos);
  FileDesk(const FileDesk&) = delete;
  FileDesk& operator=(const FileDesk&) = delete;

  // A file of the user's computer, named `name` there, into the drive's
  // root under an 8.3 name (host/transfer/arrival.h); a page, screen,
  // icon, font or text file as it is. A PNG or JPEG picture is not brought
  // in but answered with Picture: the page decodes it and brings it in
  // with bring_in_picture.
  DeskAnswer bring_in(const std::string& name, std::span<const uint8_t> bytes);
  // A decoded picture made a page file named after `name`.
  DeskAnswer bring_in_picture(const std::string& name, const transfer::Raster& raster,
                              const convert::PictureOptions& options);
  // `path`: a file of the drive, relative, '/' between its parts.
  DeskAnswer remove(const std::string& path);
  // A new 8.3 name in the same folder, which no other file there has.
  DeskAnswer rename(const std::string& path, const std::string& name);

  CanvasPicture screen(bool aspect) const;

 private:
  // The file a page's path names on the drive, or why it names none.
  std::filesystem::path file_of(const std::string& path, DeskAnswer& refusal) const;

  std::filesystem::path folder_;
  pc::Machine& machine_;
  pc::dos::Dos& dos_;
};

}  // namespace host::web
