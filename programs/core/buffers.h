// SPDX-License-Identifier: MIT
#pragma once
// The long-lived buffers of the program and the PC it runs on.
//
// Every buffer the kernel or the page copies read through a pointer lies in
// PC memory, allocated from DOS at start-up and released at shutdown:
//
//   buffer             bytes   contents
//   page_bitmap        83520   the page, 696 rows of 120 bytes (one huge block)
//   stroked_font        8364   stroked font image, first "ROMAN.VEC"
//   default_map_font    2656   default bit-mapped font "SYSTEM08.FNT"
//   work_buffer        32520   scratch, owned by one operation at a time
//   screen_save        16392   screen lines 0..187; also the UNDO copy
//   elected_map_font   24000   elected bit-mapped font, first "A1210.FNT"
//   kernel_scratch      1024   where the kernel bindings put small records
//   directory_listing   8800   the file box's listing, 200 entries of 44 bytes
//   dos_names            256   file names handed to DOS (two of 128 bytes)
//
// `screen_memory` is the CGA display memory at B800:0000.

#include <cstdint>

#include "pc/cpu.h"
#include "pc/memory.h"

namespace vellomatic {

inline constexpr uint32_t PAGE_BYTES = 83520;
inline constexpr uint16_t STROKED_FONT_SIZE = 8364;
inline constexpr uint16_t DEFAULT_MAP_FONT_SIZE = 2656;
inline constexpr uint16_t WORK_BUFFER_SIZE = 32520;
inline constexpr uint16_t SCREEN_SAVE_SIZE = 16392;
inline constexpr uint16_t ELECTED_MAP_FONT_SIZE = 24000;
inline constexpr uint16_t KERNEL_SCRATCH_SIZE = 1024;
inline constexpr uint16_t DIRECTORY_LISTING_SIZE = 200 * 44;
inline constexpr uint16_t DOS_NAMES_SIZE = 256;

struct ProgramBuffers {
  pc::FarPtr page_bitmap;
  pc::FarPtr stroked_font;
  pc::FarPtr default_map_font;
  pc::FarPtr work_buffer;
  pc::FarPtr screen_save;
  pc::FarPtr elected_map_font;
  pc::FarPtr kernel_scratch;
  pc::FarPtr directory_listing;
  pc::FarPtr dos_names;
  pc::FarPtr screen_memory;
};

extern ProgramBuffers buffers;

// The processor of the PC the program runs on; bound by the start-up before
// anything else runs.
void attach_pc(pc::Cpu& cpu);
pc::Cpu& pc_cpu();
pc::Memory& pc_memory();

// Far memory from DOS (int 21h, 48h and 49h). An allocation that DOS refuses
// answers a null pointer.
pc::FarPtr dos_allocate(uint32_t bytes);
void dos_free(pc::FarPtr block);

}  // namespace vellomatic
