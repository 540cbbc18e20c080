// SPDX-License-Identifier: MIT
#pragma once
// Saved images: a rectangle of a bitmap in a buffer of PC memory.
//
// Layout, little-endian words:
//   0  width in dots
//   2  height in rows
//   4  bytes per row = (width + 7) / 8
//   6  the rows, top first, each `bytes per row` bytes, most significant
//      bit leftmost; the unused low bits of a row's last byte are 0
// An image covers the part of the rectangle (both corners included, any
// order) that lies on the bitmap, so it is never larger than the bitmap.

#include <cstdint>
#include <optional>

#include "gk/raster/shapes.h"
#include "gk/raster/surface.h"
#include "pc/memory.h"

namespace gk {

inline constexpr uint32_t IMAGE_HEADER_BYTES = 6;

struct ImageHeader {
  int width = 0, height = 0, bytes_per_row = 0;
  uint32_t size() const { return IMAGE_HEADER_BYTES + uint32_t(bytes_per_row) * uint32_t(height); }
};

// The header an image of `box` from `src` gets.
ImageHeader image_header(Surface& src, const Box& box);
// Bytes that save_image writes.
inline uint32_t image_size(Surface& src, const Box& box) { return image_header(src, box).size(); }

void save_image(Surface& src, const Box& box, pc::Memory& memory, uint32_t buffer);

// Reads an image header, or nothing when it is not one that a bitmap of
// `limit_width` x `limit_height` dots could have saved.
std::optional<ImageHeader> read_image_header(const pc::Memory& memory, uint32_t buffer,
                                             int limit_width, int limit_height);

// Puts the image with its top-left dot at the box's smaller corner, no
// further than the box reaches, inside `clip` and the bitmap.
void put_image(Surface& dst, const ClipRect& clip, const Box& box, const pc::Memory& memory,
               uint32_t buffer, WriteMode mode);

}  // namespace gk
