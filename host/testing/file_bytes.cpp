// SPDX-License-Identifier: MIT
#include "host/testing/file_bytes.h"

#include <fstream>
#include <iterator>

namespace host::testing {

// Moves a file's bytes through binary streams, so that no newline or other byte is translated; a
// write truncates what the file held before.
std::vector<uint8_t> file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_file_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

}  // namespace host::testing
