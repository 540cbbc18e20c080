// SPDX-License-Identifier: MIT
// Image buffers through gk_put_image: the first eight bytes are the
// rectangle, the ninth picks the fill mode (bits 0-2), where the buffer lies
// (bits 3-4: 0 and 1 in free memory, 2 over the screen's own rows, 3 across
// the top of memory, where addresses wrap to 0) and the clip (bit 5: a clip
// rectangle off the byte grid); the rest is the image buffer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/kernel_harness.h"
#include "fuzz/seeds.h"

namespace {

using gk::fuzz::KernelHarness;

constexpr uint32_t SCREEN_LINEAR = 0xB8000;
// Past the top of memory by at most this many bytes: the wrapped part lies
// over the vectors of the processor's own faults (0 to 3), which nothing
// raises during a kernel call; the timer's and the BIOS's stay as they are.
constexpr uint32_t WRAPPED_BYTES = 16;
constexpr int INNER_CLIP[] = {13, 7, 602, 190};

int16_t word_at(const uint8_t* data, size_t i) { return int16_t(data[i] | (data[i + 1] << 8)); }

enum Placement : uint8_t { FREE = 0, OVER_SCREEN = 2, ACROSS_TOP = 3 };

uint8_t control(uint8_t mode, Placement placement, bool clipped) {
  return uint8_t(mode | placement << 3 | (clipped ? 0x20 : 0));
}

pc::FarPtr place_image(KernelHarness& pc, const uint8_t* image, size_t size, uint8_t placement) {
  switch (placement) {
    case OVER_SCREEN: return pc.load_buffer(image, size, SCREEN_LINEAR, false);
    case ACROSS_TOP: {
      const uint32_t n = uint32_t(std::min<size_t>(size, KernelHarness::BUFFER_LIMIT));
      return pc.load_buffer(image, size, pc::MEMORY_SIZE - n + std::min(n, WRAPPED_BYTES), false);
    }
    default: return pc.load_buffer(image, size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  auto& pc = KernelHarness::instance();
  pc.reset();
  const uint8_t pick = data[8];
  if (pick & 0x20) {
    const pc::FarPtr clip = pc.rect(INNER_CLIP[0], INNER_CLIP[1], INNER_CLIP[2], INNER_CLIP[3]);
    pc.call(gk::Op::CLIP_RECT, {clip.offset, clip.segment});
  }
  const pc::FarPtr r = pc.rect(word_at(data, 0), word_at(data, 2), word_at(data, 4), word_at(data, 6));
  const pc::FarPtr image = place_image(pc, data + 9, size - 9, (pick >> 3) & 3);
  pc.call(gk::Op::SET_FILL_MODE, {uint16_t(pick & 7)});
  pc.call(gk::Op::PUT_IMAGE, {r.offset, r.segment, image.offset, image.segment});
  pc.check_guard();
  return 0;
}

namespace {

struct SeedCase {
  int saved[4];  // the rectangle of the patterned screen saved
  int put[4];    // where it is put
  uint8_t control;
};

// Every mode; images on and off the byte grid, narrow and screen-wide,
// cut by the rectangle, the clip and the screen's edges; buffers over the
// rows they are put on and across the top of memory.
const SeedCase SEED_CASES[] = {
    {{0, 0, 7, 0}, {9, 9, 16, 9}, control(2, FREE, false)},
    {{3, 5, 40, 30}, {12, 14, 49, 39}, control(2, FREE, false)},
    {{100, 20, 137, 110}, {109, 29, 146, 119}, control(2, FREE, false)},
    {{0, 0, 639, 199}, {9, 9, 648, 208}, control(2, FREE, false)},
    {{0, 0, 639, 199}, {0, 0, 639, 199}, control(0, FREE, false)},
    {{0, 0, 639, 199}, {0, 0, 639, 199}, control(1, FREE, false)},
    {{0, 0, 63, 20}, {8, 30, 71, 50}, control(0, FREE, false)},
    {{0, 0, 135, 20}, {8, 30, 143, 50}, control(0, FREE, false)},
    {{0, 0, 391, 20}, {8, 30, 399, 50}, control(0, FREE, false)},
    {{0, 0, 519, 20}, {64, 30, 583, 50}, control(0, FREE, false)},
    {{10, 10, 12, 40}, {9, 9, 11, 39}, control(2, FREE, false)},
    {{8, 8, 12, 40}, {8, 50, 12, 80}, control(3, FREE, false)},
    {{8, 0, 263, 60}, {16, 3, 271, 63}, control(0, FREE, false)},
    {{8, 0, 391, 60}, {16, 3, 399, 63}, control(1, FREE, false)},
    {{5, 5, 90, 50}, {200, 100, 285, 145}, control(1, FREE, true)},
    {{5, 5, 90, 50}, {203, 101, 288, 146}, control(3, FREE, false)},
    {{5, 5, 90, 50}, {-20, -7, 65, 43}, control(4, FREE, true)},
    {{5, 5, 90, 50}, {600, 180, 685, 225}, control(5, FREE, false)},
    {{5, 5, 90, 50}, {290, 150, 200, 100}, control(6, FREE, false)},
    {{16, 16, 47, 31}, {24, 40, 40, 48}, control(7, FREE, true)},
    {{0, 0, 639, 99}, {0, 4, 639, 103}, control(0, OVER_SCREEN, false)},
    {{1, 1, 300, 120}, {3, 0, 302, 119}, control(1, OVER_SCREEN, false)},
    {{0, 0, 79, 40}, {40, 10, 119, 50}, control(2, ACROSS_TOP, false)},
    {{0, 0, 79, 40}, {45, 10, 124, 50}, control(6, ACROSS_TOP, true)},
};

void put_word(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

std::vector<uint8_t> saved_image(KernelHarness& pc, const int (&box)[4]) {
  pc.reset();
  const pc::FarPtr all = pc.rect(0, 0, 639, 199);
  pc.call(gk::Op::FILL_RECT, {all.offset, all.segment, 23});
  const pc::FarPtr r = pc.rect(box[0], box[1], box[2], box[3]);
  const uint32_t size = pc.call(gk::Op::IMAGE_SIZE, {r.offset, r.segment});
  const pc::FarPtr buffer = pc.load_buffer(nullptr, 0);
  pc.call(gk::Op::SAVE_IMAGE, {r.offset, r.segment, buffer.offset, buffer.segment});
  const auto bytes = pc.memory().span(buffer.linear(), size);
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// Saved images of rectangles of a patterned screen, with the put rectangle
// and the control byte in front; then headers no bitmap could have saved.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  auto& pc = KernelHarness::instance();
  std::vector<std::vector<uint8_t>> seeds;
  for (const SeedCase& c : SEED_CASES) {
    std::vector<uint8_t> seed;
    for (int v : c.put) put_word(seed, v);
    seed.push_back(c.control);
    const std::vector<uint8_t> image = saved_image(pc, c.saved);
    seed.insert(seed.end(), image.begin(), image.end());
    seeds.push_back(seed);
  }
  const int bad_headers[][3] = {{641, 1, 81}, {16, 201, 2}, {16, 4, 3}, {0, 4, 0}, {8, 0, 1}};
  for (const auto& h : bad_headers) {
    std::vector<uint8_t> seed;
    for (int v : {0, 0, 639, 199}) put_word(seed, v);
    seed.push_back(control(0, FREE, false));
    for (int v : h) put_word(seed, v);
    seed.insert(seed.end(), 64, 0x5A);
    seeds.push_back(seed);
  }
  return seeds;
}
