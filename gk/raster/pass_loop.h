// SPDX-License-Identifier: MIT
#pragma once
// GK_PASS_LOOP marks a function that is one short loop over many bytes (a
// block fill's pass, a strip of rows combined under a write mode). Such a
// function is kept apart from the code around it: where its loop happens to
// lie across a 64-byte line of code it runs a third slower, so with g++ the
// loop is aligned to a line. On x86-64 it is also built for AVX2, taken at
// run time where the processor has it: a read-modify-write pass then moves
// twice the bytes per step, which takes a sixth or more off a pattern laid
// over the screen.
//
// GK_WIDE_LOOP is the same without the alignment, for nested loops: there
// the padding that aligns an inner loop would be run on every turn of the
// outer one.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define GK_PASS_LOOP \
  [[gnu::noinline, gnu::optimize("align-loops=64"), gnu::target_clones("avx2", "default")]]
#define GK_WIDE_LOOP [[gnu::noinline, gnu::target_clones("avx2", "default")]]
#elif defined(__GNUC__) && !defined(__clang__)
#define GK_PASS_LOOP [[gnu::noinline, gnu::optimize("align-loops=64")]]
#define GK_WIDE_LOOP [[gnu::noinline]]
#else
#define GK_PASS_LOOP [[gnu::noinline]]
#define GK_WIDE_LOOP [[gnu::noinline]]
#endif
