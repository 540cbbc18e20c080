// SPDX-License-Identifier: MIT
#pragma once
// A host file's bytes read and written whole, for tests that compare what a
// program wrote with what another wrote.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace host::testing {

// Empty when the file cannot be read.
std::vector<uint8_t> file_bytes(const std::filesystem::path& file);
void write_file_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace host::testing
