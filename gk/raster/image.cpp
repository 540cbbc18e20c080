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
  // Each image row is the source row shifted to start at the area's left
  // edge; dots right of the area read as 0, so the last byte's spare bits
  // are 0.
  std::vector<uint8_t> out(size_t(h.bytes_per_row));
  uint32_t at = buffer + IMAGE_HEADER_BYTES;
  for (int y = area.top; y <= area.bottom; ++y, at += uint32_t(h.bytes_per_row)) {
    const uint32_t row = src.row(y);
    const auto line = src.memory().span(row, uint32_t(src.bytes_per_row()));
    // Written in place unless the buffer wraps or lies over the source row.
    const bool in_place = at + out.size() <= pc::MEMORY_SIZE &&
                          (at + out.size() <= row || row + line.size() <= at);
    uint8_t* bytes = in_place ? memory.span(at, uint32_t(out.size())).data() : out.data();
    detail::combine_shifted<N_REPLACE>(bytes, 0, h.bytes_per_row - 1, 0xFF, 0xFF, line,
                                       area.right + 1, area.left);
    if (!in_place)
      for (size_t i = 0; i < out.size(); ++i) memory.write8(at + uint32_t(i), out[i]);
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
  // Rows are read where they lie in the buffer; a row that runs past the
  // top of memory wraps to its start, as single bytes do.
  std::vector<uint8_t> line(size_t(h->bytes_per_row));
  for (int y = area.top; y <= area.bottom; ++y) {
    const uint32_t row = buffer + IMAGE_HEADER_BYTES + uint32_t(y - box.top) * uint32_t(h->bytes_per_row);
    std::span<const uint8_t> bytes;
    if (row + line.size() <= pc::MEMORY_SIZE) {
      bytes = memory.span(row, uint32_t(line.size()));
    } else {
      for (size_t i = 0; i < line.size(); ++i) line[i] = memory.read8(row + uint32_t(i));
      bytes = line;
    }
    combine_shifted_run(dst, y, area.left, area.right, mode, bytes, h->width, -box.left);
  }
}

}  // namespace gk
