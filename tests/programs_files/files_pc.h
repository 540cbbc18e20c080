// SPDX-License-Identifier: MIT
#pragma once
// vellomatic on a booted PC for the file commands: host files on drive C,
// the page set directly (and shown, so that the screen, the working copy,
// holds it too), and the tests' own readers of the three file formats.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes read_host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void write_host_file(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void make_read_only(const std::filesystem::path& path, bool read_only) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               read_only ? std::filesystem::perm_options::remove
                                         : std::filesystem::perm_options::add);
}

inline bool writable(const std::filesystem::path& path) {
  return (std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) !=
         std::filesystem::perms::none;
}

// The page as the page file describes it: 83520 bytes, or nothing when
// the file is not one.
inline std::optional<Bytes> decode_page_file(const Bytes& file) {
  constexpr size_t MAP = 2784, BLOCK = 30;
  if (file.size() < MAP + 2 || file[MAP] != 'V' || file[MAP + 1] != 'X') return std::nullopt;
  Bytes page(MAP * BLOCK, 0);
  size_t at = MAP + 2;
  for (size_t i = 0; i < MAP; ++i) {
    if (file[i] != 10) continue;
    if (at + BLOCK > file.size()) return std::nullopt;
    std::copy_n(file.begin() + long(at), BLOCK, page.begin() + long(i * BLOCK));
    at += BLOCK;
  }
  if (at != file.size()) return std::nullopt;
  return page;
}

// 200 picture lines of 80 bytes from a screen file's CGA layout.
inline Bytes decode_screen_file(const Bytes& file) {
  Bytes lines(200 * 80);
  for (size_t y = 0; y < 200; ++y)
    std::copy_n(file.begin() + long((y % 2) * 8192 + (y / 2) * 80), 80, lines.begin() + long(y * 80));
  return lines;
}

class FilesPc : public VellomaticPc {
 public:
  using VellomaticPc::VellomaticPc;

  std::filesystem::path c(const std::string& name) const { return pc.drive_c() / name; }

  Bytes page() {
    auto s = memory().span(buffers.page_bitmap.linear(), PAGE_BYTES);
    return {s.begin(), s.end()};
  }
  // Sets the page and shows it, as if the user had drawn it.
  void set_page(const Bytes& bytes) {
    auto s = memory().span(buffers.page_bitmap.linear(), PAGE_BYTES);
    std::copy(bytes.begin(), bytes.end(), s.begin());
    page_to_screen();
  }
  void set_page_byte(int row, int col, uint8_t value) {
    memory().write8(buffers.page_bitmap.linear() + uint32_t(row * PAGE_ROW_BYTES + col), value);
    page_to_screen();
  }
  // A page in which every byte tells its place apart.
  static Bytes pattern_page() {
    Bytes p(PAGE_BYTES);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(i * 7 + i / 120 * 13 + 1);
    return p;
  }
  // The file box and the error boxes show their titles on row 4.
  bool shows_box(int column, const std::string& title) { return shows(column, 4, title); }
};

}  // namespace vellomatic::testing
