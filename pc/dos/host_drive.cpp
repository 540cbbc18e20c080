// SPDX-License-Identifier: MIT
// Files brought into a drive from outside the PC: DOS tells the host where
// they may go, and counts them once they are there.
#include "pc/dos/drives.h"
#include "pc/dos/kernel.h"

namespace pc::dos {

std::optional<HostDrive> Dos::host_drive(char letter) {
  Drives& drives = kernel_->drives;
  Drive* d = drives.find_letter(letter);
  if (!d || !d->root || d->config.read_only || d->config.state != DriveState::Ready) return std::nullopt;
  const auto place = place_of(d->root->get());
  if (!place) return std::nullopt;
  FileTable& files = kernel_->files;
  return HostDrive{d->root,
                   [&files, place = *place](const std::string& name) { return files.making(place, name) != nullptr; },
                   drives.free_bytes(*d)};
}

void Dos::host_file_added(char letter, uint64_t bytes) {
  if (Drive* d = kernel_->drives.find_letter(letter)) kernel_->drives.add_used(*d, int64_t(bytes));
}

}  // namespace pc::dos
