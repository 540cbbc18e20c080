// SPDX-License-Identifier: MIT
#include "programs/files/loads.h"

#include "programs/files/dos_calls.h"
#include "programs/files/error_boxes.h"

namespace vellomatic {

// Runs a load from the file box to the error box; the handle is closed whatever the reader answers
// and before a box is shown, and Cancelled gives false without a box.
bool load_with(const FileBoxTitle& title, ReadOutcome (*reader)(FileSource&)) {
  const auto path = ask_for_file(title);
  if (!path) return false;
  const auto handle = open_for_load(*path);
  if (!handle) return false;
  DosFileSource source(*handle);
  const ReadOutcome outcome = reader(source);
  dos_close(*handle);
  if (outcome == ReadOutcome::WrongKind) show_kind_error();
  if (outcome == ReadOutcome::Failed) show_load_error();
  return outcome == ReadOutcome::Loaded;
}

}  // namespace vellomatic
