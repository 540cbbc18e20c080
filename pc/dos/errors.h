// SPDX-License-Identifier: MIT
#pragma once
// DOS 3.30 error codes, as the functions return them in AX with the carry
// flag set, and the critical-error (int 24h) codes.

#include <cstdint>

namespace pc::dos {

enum DosError : uint16_t {
  ERROR_INVALID_FUNCTION = 1,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_TOO_MANY_OPEN_FILES = 4,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_ARENA_TRASHED = 7,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_INVALID_BLOCK = 9,
  ERROR_BAD_ENVIRONMENT = 10,
  ERROR_INVALID_ACCESS = 12,
  ERROR_INVALID_DRIVE = 15,
  ERROR_CURRENT_DIRECTORY = 16,
  ERROR_NOT_SAME_DEVICE = 17,
  ERROR_NO_MORE_FILES = 18,
  ERROR_WRITE_PROTECT = 19,
  ERROR_NOT_READY = 21,
  ERROR_FILE_EXISTS = 80,
  ERROR_FAIL_I24 = 83,
};

// Int 24h: AH bits describing the failed access.
enum CriticalFlags : uint8_t {
  CRITICAL_WRITE = 0x01,         // clear: a read
  CRITICAL_AREA_DIRECTORY = 0x04,  // bits 1-2: 0 system, 1 FAT, 2 directory
  CRITICAL_AREA_DATA = 0x06,       //            3 data
  CRITICAL_ALLOW_FAIL = 0x08,
  CRITICAL_ALLOW_RETRY = 0x10,
  CRITICAL_ALLOW_IGNORE = 0x20,
  CRITICAL_NOT_DISK = 0x80,
};

// Int 24h: low byte of DI.
enum CriticalCode : uint8_t {
  CRITICAL_WRITE_PROTECT = 0x00,
  CRITICAL_UNKNOWN_UNIT = 0x01,
  CRITICAL_NOT_READY = 0x02,
  CRITICAL_OUT_OF_PAPER = 0x09,
  CRITICAL_GENERAL_FAILURE = 0x0C,
};

// Int 24h: the handler's answer in AL.
enum CriticalAnswer : uint8_t {
  CRITICAL_IGNORE = 0,
  CRITICAL_RETRY = 1,
  CRITICAL_ABORT = 2,
  CRITICAL_FAIL = 3,
};

// Exit types in AH of function 4Dh.
enum ExitType : uint8_t {
  EXIT_NORMAL = 0,
  EXIT_CTRL_C = 1,
  EXIT_CRITICAL = 2,
  EXIT_RESIDENT = 3,
};

}  // namespace pc::dos
