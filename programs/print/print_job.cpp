// SPDX-License-Identifier: MIT
#include "programs/print/print_job.h"

#include <algorithm>

#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/print/print_jobs.h"
#include "programs/print/printer_port.h"

namespace vellomatic {

// Holds the state of the running job and the steps its passes share. A job asks
// printer_ready_to_start, sends its passes with a check_pass after each, and ends in finish_job.
// An abort is only pass_index set to PASS_ABORTED, which makes the job's own loop condition fail.
PrintJob print_job;

namespace {

constexpr uint8_t KEY_CHAR_ESC = 0x1B;
constexpr uint8_t KEY_CHAR_SPACE = 0x20;

}  // namespace

void reset_printing() {
  reset_print_settings();
  print_job = PrintJob{};
}

void clear_pass_buffer() { print_job.pass_buffer.fill(0); }

void send(std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) printer_write(b);
}

void send_columns(std::span<const uint8_t> columns) {
  for (uint8_t b : columns) printer_write(b);
}

// The Gemini 10X counts ESC "3" in 1/144 in: it gets two thirds of the
// value, so that it feeds the same distance as the others.
void send_feed_spacing(uint8_t n216) {
  // A value of 24 becomes 16 on the Gemini 10X: 24/216 in and 16/144 in are both 1/9 in.
  send({ESC, '3', uint8_t(print_settings.printer_type == GEMINI_10X ? n216 * 2 / 3 : n216)});
}

void send_line_end() {
  if (!print_settings.linefeed_off) printer_write(LF);
  printer_write(CR);
}

void send_bit_image_header(uint8_t mode, int count) {
  // Low byte first: 960 columns go out as 192, 3.
  send({ESC, mode, uint8_t(count % 256), uint8_t(count / 256)});
}

int used_columns(int from) {
  // Column 0 is never tested, so a blank pass still counts one column and the header does not
  // announce zero.
  int column = from;
  while (column > 0 && print_job.pass_buffer[size_t(column)] == 0) --column;
  return column + 1;
}

bool printer_ready_to_start() {
  if (printer_status() != PRINTER_FAILED) return true;
  report_printer_error();
  return false;
}

void check_pass() {
  if (printer_status() == PRINTER_FAILED) {
    print_job.pass_index = PASS_ABORTED;
    // Only noted here; the box waits for finish_job, after the pass loop has ended.
    print_job.printer_failed = true;
  }
  const uint8_t key = poll_console();
  if (key == KEY_CHAR_ESC) {
    print_job.pass_index = PASS_ABORTED;
  } else if (key == KEY_CHAR_SPACE) {
    if (read_key() == KEY_ESC) print_job.pass_index = PASS_ABORTED;
  }
}

void finish_job() {
  if (print_job.printer_failed) {
    // Cleared before the box opens, so a job started from inside the box does not find this
    // failure still set.
    print_job.printer_failed = false;
    report_printer_error();
  }
  forget_copy_counter();
}

}  // namespace vellomatic
