#include "gk/raster/image.h"

#include <algorithm>
#include <vector>

#include "gk/raster/paint.h"

namespace gk {

namespace {

ClipRect on_bitmap(Surface& s, const Box& box) {
  return ClipRect{box.left, box.top, box.right, box.bottom}.intersect(s.bounds());
}

}  // namespace

ImageHeader image_header(Surface& src, const Box& box) {
  const ClipRect area = on_bitmap(src, box);
  if (area.empty()) return ImageHeader{};
  const int width = area.right - area.left + 1;
  return ImageHeader{width, area.bottom - area.top + 1, (width + 7) / 8};
}

void save_image(Surface& src, const Box& box, pc::Memory& memory, uint32_t buffer) {
  const ImageHeader h = image_header(src, box);
  memory.write16(buffer, uint16_t(h.width));
  memory.write16(buffer + 2, uint16_t(h.height));
  memory.write16(buffer + 4, uint16_t(h.bytes_per_row));
  if (h.height == 0) return;
  const ClipRect area = on_bitmap(src, box);
  std::vector<uint8_t> line(size_t(src.bytes_per_row()));
  uint32_t at = buffer + IMAGE_HEADER_BYTES;
  for (int y = area.top; y <= area.bottom; ++y) {
    read_row(src, y, line);
    for (int c = 0; c < h.bytes_per_row; ++c) {
      const int dots_left = h.width - 8 * c;
      uint8_t b = dots_at(line, src.width(), area.left + 8 * c);
      if (dots_left < 8) b = uint8_t(b & (0xFF << (8 - dots_left)));
      memory.write8(at++, b);
    }
  }
}

std::optional<ImageHeader> read_image_header(const pc::Memory& memory, uint32_t buffer,
                                             int limit_width, int limit_height) {
  ImageHeader h{memory.read16(buffer), memory.read16(buffer + 2), memory.read16(buffer + 4)};
  if (h.width > limit_width || h.height > limit_height) return std::nullopt;
  if (h.bytes_per_row != (h.width + 7) / 8) return std::nullopt;
  return h;
}

void put_image(Surface& dst, const ClipRect& clip, const Box& box, const pc::Memory& memory,
               uint32_t buffer, WriteMode mode) {
  const auto h = read_image_header(memory, buffer, dst.width(), dst.height());
  if (!h || h->width == 0 || h->height == 0) return;
  const ClipRect placed{box.left, box.top, std::min(box.right, box.left + h->width - 1),
                        std::min(box.bottom, box.top + h->height - 1)};
  const ClipRect area = placed.intersect(clip).intersect(dst.bounds());
  if (area.empty()) return;
  std::vector<uint8_t> line(size_t(h->bytes_per_row));
  for (int y = area.top; y <= area.bottom; ++y) {
    const uint32_t row = buffer + IMAGE_HEADER_BYTES + uint32_t(y - box.top) * uint32_t(h->bytes_per_row);
    for (size_t i = 0; i < line.size(); ++i) line[i] = memory.read8(row + uint32_t(i));
    combine_run(dst, y, area.left, area.right, mode,
                [&](int c) { return dots_at(line, h->width, 8 * c - box.left); });
  }
}

}  // namespace gk
