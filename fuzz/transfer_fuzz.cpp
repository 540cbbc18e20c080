// SPDX-License-Identifier: MIT
// Files brought in from the user's computer: whatever the host name, the
// name a file takes is a valid 8.3 name that DOS lists as it is, names no
// device, and is none of the names already taken; whatever the bytes, the
// kind is told without a crash.
//
// Byte 0 is the length of the host name that follows; the rest is the
// file. Names the first tries give are taken, so the series is walked too.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/seeds.h"
#include "host/transfer/file_kind.h"
#include "host/transfer/short_name.h"
#include "pc/dos/dos_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t name_length = std::min<std::size_t>(data[0], size - 1);
  const std::string_view host(reinterpret_cast<const char*>(data + 1), name_length);
  const std::span<const uint8_t> bytes(data + 1 + name_length, size - 1 - name_length);

  std::set<std::string> taken;
  for (int round = 0; round < 3; ++round) {
    const auto name = transfer::short_name(host, [&](const std::string& n) { return taken.count(n) > 0; });
    if (!name || pc::dos::dos_name(*name) != *name || pc::dos::device_name(*name) != pc::dos::Device::None ||
        !taken.insert(*name).second)
      std::abort();
  }
  (void)transfer::kind_of(host, bytes);
  return 0;
}

std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  const std::string names[] = {"readme.txt", "Holiday Photo.png", "archive.tar.gz", "con.txt", ".profile",
                               "caf\xC3\xA9.txt", "...", "a+b;c=d[e].f,g", "LPT1.DAT", "x.y.z.",
                               "verylongname.longext", "PAGE1.PAG"};
  std::vector<std::vector<uint8_t>> seeds;
  for (const std::string& n : names) {
    std::vector<uint8_t> seed{uint8_t(n.size())};
    seed.insert(seed.end(), n.begin(), n.end());
    seed.insert(seed.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    seeds.push_back(seed);
  }
  return seeds;
}
