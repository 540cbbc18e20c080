// SPDX-License-Identifier: MIT
#include "programs/files/file_frame.h"

#include "programs/core/menu.h"
#include "programs/files/critical_error.h"
#include "programs/files/dos_calls.h"
#include "programs/files/error_boxes.h"
#include "programs/files/file_box.h"

namespace vellomatic {

// Shows the file box, lists the names and waits for one, then turns that name into an open handle;
// when either function answers with an empty optional, the caller has nothing to close.
std::optional<std::string> ask_for_file(const FileBoxTitle& title) {
  open_file_box();
  if (critical()) return std::nullopt;
  draw_text_at_cell(title.column, 4, title.text);
  list_files(title.pattern, title.max_names);
  if (enter_file_name() != NAME_ENTERED) return std::nullopt;
  return file_path();
}

std::optional<uint16_t> open_for_load(const std::string& path) {
  const DosAnswer opened = dos_open_for_reading(path);
  if (critical()) {
    // The critical error flag can be up although the open gave a handle; it is closed here because
    // the empty answer hides it from the caller.
    if (opened.ok) dos_close(opened.value);
    return std::nullopt;
  }
  // A device name (CON.SCN) would read the keyboard, not a file.
  const bool device = opened.ok && dos_is_device(opened.value);
  if (device) dos_close(opened.value);
  if (!opened.ok || device) {
    show_load_error();
    return std::nullopt;
  }
  return opened.value;
}

}  // namespace vellomatic
