// SPDX-License-Identifier: MIT
// The full page in quadruple density ("NLaserQ"): every page dot becomes a
// 2 x 2 cell of 1920 columns by 16 sub-rows, smoothed along diagonals, and
// printed in two strikes of 240 dots per inch 1/216 in apart (the even
// sub-rows, then the odd ones).
//
// Scratch, as the program has no memory of its own for it: ScreenSave holds
// the nine page rows one byte per pixel (row r, pixel x at 960 r + x) and
// then the two packed strikes; the WorkBuffer holds the 16 sub-rows one byte
// per sub-pixel (sub-rows 2r and 2r + 1 at 3840 r and 3840 r + 1920).

#include <algorithm>
#include <cstring>

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/print/full_page.h"
#include "programs/print/page_image.h"
#include "programs/print/print_job.h"
#include "programs/print/print_settings.h"

namespace vellomatic {

namespace {

constexpr int ROWS_READ = PASS_ROWS + 1;  // the pass and the first row of the next
constexpr size_t SUB_ROW = QUAD_COLUMNS;
constexpr size_t PIXELS = size_t(ROWS_READ) * PASS_COLUMNS;
constexpr size_t STRIKE_ROW_BYTES = QUAD_COLUMNS / 8;
constexpr size_t STRIKE_BYTES = PASS_ROWS * STRIKE_ROW_BYTES;
constexpr size_t STRIKE_A_AT = PIXELS;
constexpr size_t STRIKE_B_AT = PIXELS + STRIKE_BYTES;
constexpr size_t SUB_PIXELS = 2 * PASS_ROWS * SUB_ROW;
constexpr uint8_t GRAPHICS_240 = 'Z';

// Width in dots of the pass's 8 rows: up to the rightmost nonzero byte column.
int pass_width(const uint8_t* rows) {
  for (int column = PAGE_ROW_BYTES - 1; column >= 0; --column)
    for (int j = 0; j < PASS_ROWS; ++j)
      if (rows[j * PAGE_ROW_BYTES + column]) return (column + 1) * 8;
  return 0;
}

void unpack_rows(const uint8_t* rows, uint8_t* pixels) {
  for (int r = 0; r < ROWS_READ; ++r)
    for (int x = 0; x < PASS_COLUMNS; ++x)
      pixels[r * PASS_COLUMNS + x] = (rows[r * PAGE_ROW_BYTES + x / 8] & MASK_MSB_FIRST[x % 8]) ? 1 : 0;
}

// Doubling and smoothing: a set pixel fills its top-left sub-pixel; its
// right neighbour, the pixel below and the pixels below left and right fill
// the sub-pixels between them.
void double_and_smooth(const uint8_t* pixels, uint8_t* sub) {
  const auto at = [pixels](int r, int x) {
    return x >= 0 && x < PASS_COLUMNS && pixels[r * PASS_COLUMNS + x] != 0;
  };
  for (int r = 0; r < PASS_ROWS; ++r) {
    uint8_t* top = sub + size_t(2 * r) * SUB_ROW;
    uint8_t* bottom = top + SUB_ROW;
    for (int x = 0; x < PASS_COLUMNS; ++x) {
      if (!at(r, x)) continue;
      top[2 * x] = 1;
      if (at(r, x + 1)) top[2 * x + 1] = 1;
      if (at(r + 1, x)) bottom[2 * x] = 1;
      if (at(r + 1, x + 1)) bottom[2 * x + 1] = 1;
      if (at(r + 1, x - 1)) bottom[2 * x - 1] = 1;
    }
  }
}

// Packs sub-rows `parity`, 2 + parity, ... into 8 rows of 240 bytes.
void pack_strike(const uint8_t* sub, int parity, uint8_t* strike) {
  std::memset(strike, 0, STRIKE_BYTES);
  for (int j = 0; j < PASS_ROWS; ++j) {
    const uint8_t* row = sub + size_t(2 * j + parity) * SUB_ROW;
    for (size_t x = 0; x < SUB_ROW; ++x)
      if (row[x]) strike[size_t(j) * STRIKE_ROW_BYTES + x / 8] |= MASK_MSB_FIRST[x % 8];
  }
}

void strike_to_columns(const uint8_t* strike, std::array<uint8_t, QUAD_COLUMNS>& columns) {
  columns.fill(0);
  for (int j = 0; j < PASS_ROWS; ++j)
    for (size_t c = 0; c < STRIKE_ROW_BYTES; ++c) {
      const uint8_t byte = strike[size_t(j) * STRIKE_ROW_BYTES + c];
      for (int k = 0; k < 8; ++k)
        if (byte & MASK_MSB_FIRST[k]) columns[8 * c + size_t(k)] |= MASK_MSB_FIRST[j];
    }
}

void send_strike(uint8_t spacing, const std::array<uint8_t, QUAD_COLUMNS>& columns, int n) {
  send({ESC, '3', spacing});
  send_bit_image_header(GRAPHICS_240, n);
  send_columns(std::span(columns).first(size_t(n)));
  send_line_end();
}

void print_quad_pass() {
  uint8_t* save = screen_save_bytes().data();
  std::memset(save, 0, SCREEN_SAVE_SIZE);
  // The nine rows, the ninth blank below the last page row.
  std::array<uint8_t, ROWS_READ * PAGE_ROW_BYTES> rows{};
  const auto page = page_bytes();
  const size_t available = std::min(rows.size(), page.size() - print_job.pass_offset);
  std::copy_n(page.begin() + print_job.pass_offset, available, rows.begin());
  const int width = pass_width(rows.data());
  print_job.pass_offset += PASS_ROWS * PAGE_ROW_BYTES;
  if (width == 0) {
    send_line_end();
    send({ESC, '3', 24});
    return;
  }
  uint8_t* sub = work_buffer_bytes().data();
  std::memset(sub, 0, SUB_PIXELS);
  unpack_rows(rows.data(), save);
  double_and_smooth(save, sub);
  pack_strike(sub, 0, save + STRIKE_A_AT);
  pack_strike(sub, 1, save + STRIKE_B_AT);
  strike_to_columns(save + STRIKE_A_AT, print_job.pass_buffer);
  strike_to_columns(save + STRIKE_B_AT, print_job.second_strike);
  const int n = 2 * width;
  send_strike(1, print_job.pass_buffer, n);
  send_strike(23, print_job.second_strike, n);
}

}  // namespace

void print_page_1920() {
  print_job.pass_index = 0;
  print_job.pass_offset = 0;
  if (!printer_ready_to_start()) return;
  while (print_job.pass_index < PAGE_PASSES) {
    print_quad_pass();
    ++print_job.pass_index;
    check_pass();
  }
  end_of_page();
}

}  // namespace vellomatic
