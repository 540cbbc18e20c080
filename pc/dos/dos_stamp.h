// SPDX-License-Identifier: MIT
#pragma once
// DOS date and time words of a host file's modification time, both ways,
// in local time:
//   time = hours << 11 | minutes << 5 | seconds / 2
//   date = (year - 1980) << 9 | month << 5 | day
// Times before 1980 read as 1-1-80 0:00, the earliest DOS can show.

#include <cstdint>
#include <ctime>

namespace pc::dos {

struct DosStamp {
  uint16_t time = 0;
  uint16_t date = (1 << 5) | 1;
};

DosStamp dos_stamp(std::time_t modified);
std::time_t host_time(DosStamp stamp);

}  // namespace pc::dos
