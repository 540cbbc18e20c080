// SPDX-License-Identifier: MIT
#pragma once
// Renaming a host entry only onto a name that nothing on the host holds,
// in one step where the host can (so that no link, pipe or file that
// appears under the new name meanwhile is replaced), else after a check.

namespace pc::dos {

bool rename_to_free_name(int from_dir, const char* from, int to_dir, const char* to);

}  // namespace pc::dos
