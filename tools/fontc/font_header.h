// SPDX-License-Identifier: MIT
#pragma once
// The header both image kinds share, filled in by the compiler.

#include <cstring>
#include <string>
#include <vector>

#include "gk/text/font_format.h"
#include "tools/fontc/font_source.h"

namespace fontc {

inline gk::text::FontHeader make_header(const char (&signature)[4], const std::string& name) {
  gk::text::FontHeader h{};
  std::memcpy(h.signature, signature, sizeof h.signature);
  h.version = gk::text::FONT_VERSION;
  if (name.size() >= sizeof h.name) throw FontError("font name longer than 31 characters: " + name);
  std::memcpy(h.name, name.data(), name.size());
  return h;
}

// The header at the start of `image`, with the image size filled in.
inline void put_header(std::vector<uint8_t>& image, gk::text::FontHeader h) {
  if (image.size() > 0xFFFF) throw FontError(std::string(h.name) + ": image larger than 65535 bytes");
  h.image_size = uint16_t(image.size());
  std::memcpy(image.data(), &h, sizeof h);
}

inline void put16(std::vector<uint8_t>& image, size_t at, uint32_t v) {
  image[at] = uint8_t(v);
  image[at + 1] = uint8_t(v >> 8);
}

}  // namespace fontc
