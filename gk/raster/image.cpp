// SPDX-License-Identifier: MIT
#include "gk/raster/image.h"

#include <algorithm>
#include <vector>

#include "gk/raster/address_range.h"
#include "gk/raster/paint.h"
#include "gk/raster/row_copy.h"
#include "gk/raster/row_strips.h"
#include "gk/raster/rows_into_run.h"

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
  const uint16_t header[] = {uint16_t(h.width), uint16_t(h.height), uint16_t(h.bytes_per_row)};
  auto write_header = [&] {
    for (uint32_t i = 0; i < 3; ++i) memory.write16(buffer + 2 * i, header[i]);
  };
  if (h.height == 0) return write_header();
  const ClipRect area = on_bitmap(src, box);
  // Each image row is the source row shifted to start at the area's left
  // edge; dots right of the area read as 0, so the last byte's spare bits
  // are 0.
  const ClipRect image_area{0, area.top, 8 * h.bytes_per_row - 1, area.bottom};
  const RowCopy rows(image_area, area.left, area.right + 1);
  const size_t row_bytes = size_t(h.bytes_per_row), source_bytes = size_t(src.bytes_per_row());
  const SurfaceRows source{src, 0};
  const uint32_t size = h.size();
  const AddressRange source_at = rows_range(src, area.top, area.bottom);
  if (buffer + size <= pc::MEMORY_SIZE && !source_at.meets(AddressRange{buffer, buffer + size - 1})) {
    // The buffer lies in memory and away from the source rows: row to row.
    write_header();
    uint8_t* first = memory.span(buffer + IMAGE_HEADER_BYTES, size - IMAGE_HEADER_BYTES).data();
    if (rows.whole_bytes()) {
      copy_rows_into_run(first, src, area.top, h.height, rows.source_offset(), row_bytes, source_at);
      return;
    }
    const BufferRows image{first, row_bytes, area.top};
    for_each_strip(area.top, area.bottom, image, source,
                   [&](uint8_t* d, ptrdiff_t dp, const uint8_t* s, ptrdiff_t sp, int n) {
                     rows.combine_strip<N_REPLACE>(d, dp, s, sp, n, source_bytes);
                   });
    return;
  }
  // A buffer that wraps past the end of memory or lies over the source: the
  // whole image built aside from the source as it is, then written byte by
  // byte.
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < 3; ++i) {
    out[2 * i] = uint8_t(header[i]);
    out[2 * i + 1] = uint8_t(header[i] >> 8);
  }
  for (int y = area.top; y <= area.bottom; ++y)
    rows.combine<N_REPLACE>(out.data() + IMAGE_HEADER_BYTES + size_t(y - area.top) * row_bytes,
                            source.row(y), source_bytes);
  for (uint32_t i = 0; i < size; ++i) memory.write8(buffer + i, out[i]);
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
  const uint32_t rows_at = buffer + IMAGE_HEADER_BYTES + uint32_t(area.top - box.top) * uint32_t(h->bytes_per_row);
  const uint32_t rows_size = uint32_t(area.bottom - area.top + 1) * uint32_t(h->bytes_per_row);
  const RowCopy rows(area, -box.left, h->width);
  const size_t image_bytes = size_t(h->bytes_per_row);
  if (rows_at + rows_size <= pc::MEMORY_SIZE &&
      !rows_range(dst, area.top, area.bottom).meets(AddressRange{rows_at, rows_at + rows_size - 1})) {
    // The image lies in memory and away from the rows it is put on.
    const BufferRows image{memory.span(rows_at, rows_size).data(), image_bytes, area.top};
    detail::with_mode(mode, [&]<int MODE>() {
      for_each_strip(area.top, area.bottom, SurfaceRows{dst, 0}, image,
                     [&](uint8_t* d, ptrdiff_t dp, const uint8_t* s, ptrdiff_t sp, int n) {
                       rows.combine_strip<MODE>(d, dp, s, sp, n, image_bytes);
                     });
    });
    return;
  }
  // The image's rows taken aside first, so that an image lying over the
  // rows it is put on is read as it was; a row that runs past the top of
  // memory wraps to its start, as single bytes do.
  std::vector<uint8_t> image(rows_size);
  for (uint32_t i = 0; i < rows_size; ++i) image[i] = memory.read8(rows_at + i);
  detail::with_mode(mode, [&]<int MODE>() {
    for (int y = area.top; y <= area.bottom; ++y)
      rows.combine<MODE>(dst.row_bytes(y) + rows.first_column(),
                         image.data() + size_t(y - area.top) * image_bytes, image_bytes);
  });
}

}  // namespace gk
