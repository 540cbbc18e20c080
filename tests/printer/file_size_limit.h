// SPDX-License-Identifier: MIT
#pragma once
// A disk that fills up, for tests of failed writes: while a FileSizeLimit
// lives, writes past `bytes` in any file fail (EFBIG), for root too.

#include <sys/resource.h>

#include <csignal>

namespace printer::testing {

struct FileSizeLimit {
  rlimit before{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limit = before;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

}  // namespace printer::testing
