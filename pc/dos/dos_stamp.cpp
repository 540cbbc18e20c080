// SPDX-License-Identifier: MIT
#include "pc/dos/dos_stamp.h"

#include <algorithm>

namespace pc::dos {

namespace {

// Converts host times to packed DOS words and back through the C library's local-time calls, so
// both directions depend on the host's time zone.
constexpr int DOS_EPOCH_YEAR = 80;  // years since 1900
constexpr int DOS_LAST_YEAR = 127;  // years since 1980 that the date holds

}  // namespace

DosStamp dos_stamp(std::time_t modified) {
  std::tm local{};
  localtime_r(&modified, &local);
  if (local.tm_year < DOS_EPOCH_YEAR) return {};
  // Halving drops odd seconds: 59 is stored as 29 and reads back as 58.
  return {uint16_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2),
          uint16_t(std::min(local.tm_year - DOS_EPOCH_YEAR, DOS_LAST_YEAR) << 9 |
                   (local.tm_mon + 1) << 5 | local.tm_mday)};
}

std::time_t host_time(DosStamp stamp) {
  std::tm local{};
  local.tm_year = DOS_EPOCH_YEAR + (stamp.date >> 9);
  local.tm_mon = ((stamp.date >> 5) & 15) - 1;
  local.tm_mday = stamp.date & 31;
  local.tm_hour = stamp.time >> 11;
  local.tm_min = (stamp.time >> 5) & 63;
  local.tm_sec = (stamp.time & 31) * 2;
  // A negative value makes mktime work out whether daylight saving applied on that date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace pc::dos
