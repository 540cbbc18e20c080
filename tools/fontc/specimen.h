// SPDX-License-Identifier: MIT
#pragma once
// A specimen sheet of a font image: drawn by the kernel's own draw_char
// into a bitmap in a simulated PC's memory, written as PNG with every dot
// three pixels wide and five tall, the proportions of the printed page
// (120 dots an inch across, 72 down).

#include <cstdint>
#include <string>
#include <vector>

namespace fontc {

// Throws FontError when the image is not a font or the PNG cannot be written.
void write_specimen(const std::vector<uint8_t>& image, const std::string& png_path);

}  // namespace fontc
