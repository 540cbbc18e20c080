// SPDX-License-Identifier: MIT
#include "pc/dos/host_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace pc::dos {

bool rename_to_free_name(int from_dir, const char* from, int to_dir, const char* to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return true;
  // Some file systems do not know the flag; the others have answered.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  struct stat st {};
  if (::fstatat(to_dir, to, &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) return false;
  return ::renameat(from_dir, from, to_dir, to) == 0;
}

}  // namespace pc::dos
