// SPDX-License-Identifier: MIT
#pragma once
// The state of the job that is running, and the steps every job shares:
// the start check, the check after each pass, the bytes of a pass, and the
// report of a printer that failed.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vellomatic {

// pass_index of an aborted job: above the limit of every pass loop.
inline constexpr int16_t PASS_ABORTED = 254;
inline constexpr uint8_t ESC = 0x1B;
inline constexpr uint8_t LF = 0x0A;
inline constexpr uint8_t CR = 0x0D;
inline constexpr uint8_t FF = 0x0C;
inline constexpr uint8_t GRAPHICS_120 = 'L';  // ESC "L": 120 dots an inch across

inline constexpr int PASS_ROWS = 8;
inline constexpr int PASS_COLUMNS = 960;
inline constexpr int QUAD_COLUMNS = 1920;

// Index i gives the bit of pixel i of a byte (pixel 0 leftmost); as a pin
// mask, index j gives the pin of pass row j (row 0 the top pin, bit 7).
inline constexpr std::array<uint8_t, 8> MASK_MSB_FIRST{0x80, 0x40, 0x20, 0x10,
                                                       0x08, 0x04, 0x02, 0x01};

// The job that runs: where its passes are, what it has sent and found.
struct PrintJob {
  int16_t pass_index = 0;
  uint32_t pass_offset = 0;  // byte offset of the pass's first row in its image
  int16_t copies_done = 0;
  // One byte per printer column; bit 7 the top pin.
  std::array<uint8_t, QUAD_COLUMNS> pass_buffer{};
  // The second strike of a quadruple-density pass, built beside the first.
  std::array<uint8_t, QUAD_COLUMNS> second_strike{};
  // Set when the printer failed after a pass; the job reports it when it ends.
  bool printer_failed = false;
  // Set while a job's source copy of the screen leaves ScreenSave to an open box.
  bool keep_screen_save = false;
  // Set while the printer error box of a failed job is on the screen.
  bool printer_error_showing = false;
  // Set while the "Copy Counter" box is up and the job's to update.
  bool counter_shown = false;
};
extern PrintJob print_job;

void clear_pass_buffer();

// Bytes to the printer; [LF] is sent only when line feeds are on.
void send(std::initializer_list<uint8_t> bytes);
void send_columns(std::span<const uint8_t> columns);
void send_line_end();  // [LF], CR
// ESC "3" for a feed of n/216 in (n a multiple of 3) on every printer type.
void send_feed_spacing(uint8_t n216);
// ESC `mode` nL nH: a bit-image line of `count` columns follows.
void send_bit_image_header(uint8_t mode, int count);
// One more than the last nonzero column at or below `from`; 1 when all are 0.
int used_columns(int from);

// The pass in pass_buffer, by printer type (Double V where it applies).
void send_pass_960();
// The line spacing of the landscape and screen passes, by printer type.
void send_short_spacing();
// A landscape or screen pass: the short spacing, then n columns found from
// `scan_from` down.
void send_short_pass(int scan_from);

// The printer's status before a job: on an error the box is shown, the job
// is marked aborted and false is answered.
bool printer_ready_to_start();
// After every pass: a printer error or Esc aborts; Space pauses until a key
// (Esc aborts, any other key resumes).
void check_pass();
// Ends every job: a printer that failed after a pass is reported now, so
// that a stopped job never looks finished.
void finish_job();

// The box of a printer error, with what must not stay on the screen or be
// lost from ScreenSave taken care of.
void report_printer_error();
// Takes the copy counter off the screen (the page holds the window).
void take_off_copy_counter();
// The counter box, if still up, is the caller's to close from now on.
void forget_copy_counter();

}  // namespace vellomatic
