// SPDX-License-Identifier: MIT
#include "gk/raster/rows_into_run.h"

#include <cstdint>
#include <cstring>

#include "gk/raster/bytes32.h"
#include "gk/raster/pass_loop.h"

namespace gk {

namespace {

constexpr size_t W = sizeof(Bytes32);

// 32 bytes of 0xFF, then 32 of 0: the 32 bytes from 32 - k on select the
// first k bytes of a chunk.
alignas(64) constexpr uint8_t KEEP_FIRST[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

[[gnu::always_inline]] inline Bytes32 keep_first(size_t k) { return load32(KEEP_FIRST + W - k); }

// The chunk across the end of a row: its first k bytes from the row's
// last k (`tail` = the row's end - k, read 32 bytes on), the rest from the
// start of the next row (read from k bytes before it).
[[gnu::always_inline]] inline Bytes32 joined(const uint8_t* tail, const uint8_t* next, size_t k, Bytes32 keep) {
  return (load32(tail) & keep) | (load32(next - k) & ~keep);
}

// The run is written in 32-byte chunks on the host's 32-byte grid, so no
// store splits a cache line (a saved image's rows begin 6 bytes into its
// buffer, anywhere on the grid). A chunk inside one row is one load from
// it; the chunk across a row's end blends two loads, one reaching up to 32
// bytes past the row's end, one starting up to 31 bytes before the next
// row: the caller makes sure both stay in memory. The first and the last
// 32 bytes of the run are single stores off the grid. Rows of at least 32
// bytes.
struct Run {
  uint8_t* row_start;  // where the next row begins in the run
  uint8_t* q;          // the next chunk on the grid, at most 32 bytes on
  size_t n;            // bytes a row
};

// Where the rows' length is a multiple of 16 they fall on the grid in one
// of two ways, alternately, so the chunks of a pair of rows are laid out
// once and the masks of their two joins kept in registers: the first row's
// chunks start u0 bytes in, c0 whole ones, then a join of its last k0
// bytes; the second row's start u1 = 32 - k0 bytes in, c1 whole ones, then
// a join of k1 bytes, after which the next pair starts u0 bytes in again.
struct PairLayout {
  size_t u0, c0, k0, u1, c1, k1;

  PairLayout(size_t n, size_t u)
      : u0(u), c0((n - u0) / W), k0(n - u0 - W * c0), u1(W - k0), c1((n - u1) / W),
        k1(n - u1 - W * c1) {}
};

// Counts of whole chunks known when the loop is built, so it unrolls; DYN
// takes them from the layout.
constexpr size_t DYN = SIZE_MAX;

// Row r starts at base + at[r]. Rows 0.. in pairs while a pair and the row
// after it are there; returns the rows done.
template <size_t C0, size_t C1>
GK_WIDE_LOOP int pairs_of(Run& run, const PairLayout& l, const uint8_t* base, const uint32_t* at,
                          int rows) {
  const size_t n = run.n, u0 = l.u0, k0 = l.k0, u1 = l.u1, k1 = l.k1;
  const size_t c0 = C0 == DYN ? l.c0 : C0, c1 = C1 == DYN ? l.c1 : C1;
  const Bytes32 m0 = keep_first(k0), m1 = keep_first(k1);
  uint8_t* row_start = run.row_start;
  int r = 0;
  for (; r + 2 < rows; r += 2, row_start += 2 * n) {
    const uint8_t* a = base + at[r];
    const uint8_t* b = base + at[r + 1];
    uint8_t* o = row_start + u0;
    for (size_t j = 0; j < c0; ++j, o += W) store32(o, load32(a + u0 + W * j));
    store32(o, joined(a + n - k0, b, k0, m0));
    o += W;
    for (size_t j = 0; j < c1; ++j, o += W) store32(o, load32(b + u1 + W * j));
    store32(o, joined(b + n - k1, base + at[r + 2], k1, m1));
  }
  run.row_start = row_start;
  run.q = row_start + u0;
  return r;
}

int rows_in_pairs(Run& run, const uint8_t* base, const uint32_t* at, int rows) {
  const PairLayout l(run.n, size_t(run.q - run.row_start));
  // Rows of up to 128 bytes (the screen's are 80) get their own loops.
  switch (l.c0 < 4 && l.c1 < 4 ? l.c0 * 4 + l.c1 : SIZE_MAX) {
    case 0 * 4 + 0: return pairs_of<0, 0>(run, l, base, at, rows);
    case 0 * 4 + 1: return pairs_of<0, 1>(run, l, base, at, rows);
    case 1 * 4 + 0: return pairs_of<1, 0>(run, l, base, at, rows);
    case 1 * 4 + 1: return pairs_of<1, 1>(run, l, base, at, rows);
    case 1 * 4 + 2: return pairs_of<1, 2>(run, l, base, at, rows);
    case 2 * 4 + 1: return pairs_of<2, 1>(run, l, base, at, rows);
    case 2 * 4 + 2: return pairs_of<2, 2>(run, l, base, at, rows);
    case 2 * 4 + 3: return pairs_of<2, 3>(run, l, base, at, rows);
    case 3 * 4 + 2: return pairs_of<3, 2>(run, l, base, at, rows);
    case 3 * 4 + 3: return pairs_of<3, 3>(run, l, base, at, rows);
    default: return pairs_of<DYN, DYN>(run, l, base, at, rows);
  }
}

// Rows 0..rows - 1 one at a time, each joined to the one after it, the
// last one ending the run.
GK_WIDE_LOOP void rows_one_by_one(Run& run, const uint8_t* base, const uint32_t* at, int rows) {
  const size_t n = run.n;
  uint8_t* row_start = run.row_start;
  uint8_t* q = run.q;
  for (int r = 0; r < rows; ++r) {
    const uint8_t* s = base + at[r];
    uint8_t* const row_end = row_start + n;
    const uint8_t* from = s + (q - row_start);  // the bytes for q on
    for (; q + W <= row_end; q += W, from += W) store32(q, load32(from));
    if (r == rows - 1) {
      store32(row_end - W, load32(s + n - W));
      return;
    }
    const size_t k = size_t(row_end - q);
    store32(q, joined(s + n - k, base + at[r + 1], k, keep_first(k)));
    q += W;
    row_start = row_end;
  }
}

}  // namespace

void copy_rows_into_run(uint8_t* d, const Surface& src, int top, int rows, int offset, size_t n,
                        const AddressRange& rows_at) {
  const bool room = rows_at.low >= W && rows_at.high + W < pc::MEMORY_SIZE;
  if (n < W || !room) {
    // Row by row; rows of 16 to 32 bytes as two fixed moves, the second
    // ending at the row's end.
    for (int r = 0; r < rows; ++r, d += n) {
      const uint8_t* s = src.row_bytes(top + r) + offset;
      if (n < 16 || n > W) {
        std::memcpy(d, s, n);
      } else {
        std::memcpy(d, s, 16);
        std::memcpy(d + n - 16, s + n - 16, 16);
      }
    }
    return;
  }
  const uint8_t* base = src.memory_base() + offset;
  const uint32_t* at = src.row_table().data() + top;
  store32(d, load32(base + at[0]));
  Run run{d, reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(d) + W - 1) & ~uintptr_t(W - 1)), n};
  const int paired = n % 16 == 0 ? rows_in_pairs(run, base, at, rows) : 0;
  rows_one_by_one(run, base, at + paired, rows - paired);
}

}  // namespace gk
