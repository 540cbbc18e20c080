// SPDX-License-Identifier: MIT
#pragma once
// The capture program's state: everything its handlers use once it is
// resident. One record per installation, kept alive by the resident copy
// (the counter and the flags start afresh each time).

#include <cstdint>

#include "pc/memory.h"
#include "programs/capture/screen_message.h"

namespace pc {
class Machine;
}

namespace capture {

// The hot key, Ctrl-B; 0 in either would match any character or scan code.
inline constexpr uint8_t HOT_KEY_ASCII = 0x02;
inline constexpr uint8_t HOT_KEY_SCAN = 0x30;

inline constexpr int SCREEN_FILES = 10;
inline constexpr uint16_t SCREEN_FILE_BYTES = 16384;
// "scrn01.scn" and its NUL.
inline constexpr uint16_t FILE_NAME_BYTES = 11;

// The handlers, their identifiers and their private stacks.
inline constexpr uint8_t CTRL_C_VECTOR = 0x23;
inline constexpr uint8_t KEY_VECTOR = 0x09;
inline constexpr uint8_t TICK_VECTOR = 0x08;
inline constexpr uint8_t IDLE_VECTOR = 0x28;
inline constexpr const char* CTRL_C_ID = "PIXDUMP.00CBRK";
inline constexpr const char* KEY_ID = "PIXDUMP.00 KEY";
inline constexpr const char* TICK_ID = "PIXDUMP.00TICK";
inline constexpr const char* IDLE_ID = "PIXDUMP.00IDLE";
inline constexpr uint16_t STACK_LEVEL_BYTES = 1500;
inline constexpr uint16_t CTRL_C_LEVELS = 1;
inline constexpr uint16_t HANDLER_LEVELS = 5;

struct CaptureData {
  pc::Machine* machine = nullptr;
  uint16_t capture_pending = 0;
  uint16_t capture_busy = 0;
  uint16_t key_busy = 0;
  uint16_t tick_busy = 0;
  uint16_t idle_busy = 0;
  uint16_t next_file = 1;
  pc::FarPtr indos_flag_address;
  pc::FarPtr saved_key_vector;
  pc::FarPtr saved_tick_vector;
  pc::FarPtr saved_idle_vector;
  // In the resident data segment: the name handed to DOS, and the routine
  // that answers critical errors while a capture writes.
  pc::FarPtr file_name;
  pc::FarPtr fail_critical_error;
  DisplayAdapter adapter;
};

}  // namespace capture
