// SPDX-License-Identifier: MIT
#pragma once
// The part every load shares after the file box: the open for reading, the
// reader, the close, and the box that the reader's outcome calls for.

#include "programs/files/file_frame.h"
#include "programs/files/picture_files.h"

namespace vellomatic {

// True when the reader loaded the file; the boxes have been shown otherwise.
bool load_with(const FileBoxTitle& title, ReadOutcome (*reader)(FileSource&));

}  // namespace vellomatic
