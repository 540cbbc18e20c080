// SPDX-License-Identifier: MIT
// Image buffers through gk_put_image: the first nine bytes choose the
// rectangle and the fill mode, the rest is the image buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/kernel_harness.h"
#include "fuzz/seeds.h"

namespace {

int16_t word_at(const uint8_t* data, size_t i) { return int16_t(data[i] | (data[i + 1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  auto& pc = gk::fuzz::KernelHarness::instance();
  pc.reset();
  const pc::FarPtr r = pc.rect(word_at(data, 0), word_at(data, 2), word_at(data, 4), word_at(data, 6));
  const pc::FarPtr image = pc.load_buffer(data + 9, size - 9);
  pc.call(gk::Op::SET_FILL_MODE, {uint16_t(data[8] & 7)});
  pc.call(gk::Op::PUT_IMAGE, {r.offset, r.segment, image.offset, image.segment});
  pc.check_guard();
  return 0;
}

// Saved images of a few rectangles of a patterned screen, with the put
// rectangles in front.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  auto& pc = gk::fuzz::KernelHarness::instance();
  std::vector<std::vector<uint8_t>> seeds;
  const int boxes[][4] = {{0, 0, 7, 0}, {3, 5, 40, 30}, {100, 20, 37, 90}, {0, 0, 639, 199}};
  for (const auto& b : boxes) {
    pc.reset();
    const pc::FarPtr all = pc.rect(0, 0, 639, 199);
    pc.call(gk::Op::FILL_RECT, {all.offset, all.segment, 23});
    const pc::FarPtr r = pc.rect(b[0], b[1], b[2], b[3]);
    const uint32_t size = pc.call(gk::Op::IMAGE_SIZE, {r.offset, r.segment});
    const pc::FarPtr buffer = pc.load_buffer(nullptr, 0);
    pc.call(gk::Op::SAVE_IMAGE, {r.offset, r.segment, buffer.offset, buffer.segment});
    std::vector<uint8_t> seed;
    for (int v : {b[0] + 9, b[1] + 9, b[2] + 9, b[3] + 9}) {
      seed.push_back(uint8_t(v));
      seed.push_back(uint8_t(v >> 8));
    }
    seed.push_back(2);
    const auto bytes = pc.memory().span(buffer.linear(), size);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    seeds.push_back(seed);
  }
  return seeds;
}
