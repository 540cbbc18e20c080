// SPDX-License-Identifier: MIT
// DOS paths as a user types them: whatever the text, a path that resolves
// on drive C stays inside C's folder, also past "..", symbolic links that
// lead out, and names in any case; from the root, from a subdirectory and
// from a current directory that went away.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/seeds.h"
#include "pc/dos/drives.h"

namespace fs = std::filesystem;

namespace {

// A drive folder inside a parent that also holds a file the drive must never
// reach, and links from inside to outside.
struct Tree {
  fs::path parent, root;
  Tree() {
    parent = fs::temp_directory_path() / ("vello-path-fuzz-" + std::to_string(getpid()));
    root = parent / "drive";
    fs::create_directories(root / "SUB" / "DEEP");
    parent = fs::canonical(parent);  // as the held handles name it
    root = parent / "drive";
    std::ofstream(parent / "SECRET.TXT") << "outside";
    std::ofstream(root / "FILE.TXT") << "inside";
    std::ofstream(root / "SUB" / "Mixed.Txt") << "inside";
    fs::create_directory_symlink(parent, root / "OUT");
    fs::create_symlink(parent / "SECRET.TXT", root / "SUB" / "LINK.TXT");
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(parent, ignored);
  }
  static Tree& instance() {
    static Tree tree;
    return tree;
  }
};

// The folder a held directory handle stands for, as the host names it.
fs::path folder_of(const pc::dos::HostFd& dir) {
  std::error_code ec;
  return fs::read_symlink("/proc/self/fd/" + std::to_string(dir.get()), ec);
}

bool inside_or_root(const fs::path& root, const fs::path& p) {
  const fs::path rel = p.lexically_normal().lexically_relative(root.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tree& tree = Tree::instance();
  pc::dos::DriveConfig c;
  c.letter = 'C';
  c.folder = tree.root;
  pc::dos::Drives drives({c}, 'C');
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto path = pc::dos::parse_path(text.substr(0, pc::dos::PATH_TEXT_LIMIT));
  if (!path) return 0;
  pc::dos::Drive* drive = drives.drive_of(*path);
  if (drive == nullptr) return 0;
  // From the root, from a subdirectory and from one that went away.
  const std::vector<std::string> current_dirs[] = {{}, {"SUB", "DEEP"}, {"GONE"}};
  for (const auto& cwd : current_dirs) {
    drive->cwd = cwd;
    for (bool wildcards : {false, true}) {
      const auto outcome = drives.resolve(*drive, *path, wildcards);
      if (!outcome.resolved) continue;
      const pc::dos::Resolved& r = *outcome.resolved;
      const fs::path dir = folder_of(*r.host_dir);
      if (!inside_or_root(tree.root, dir)) std::abort();
      if (r.entry && (r.entry->host.find('/') != std::string::npos ||
                      fs::is_symlink(dir / r.entry->host)))
        std::abort();
    }
  }
  return 0;
}

// Paths that try to leave the drive, names in any case, through links,
// with wildcards, drive letters, both separators, and every way a last
// part names a directory.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  const std::string seeds[] = {"..\\..\\SECRET.TXT", "C:\\..\\SECRET.TXT", "/etc/passwd",
                               "sub\\mixed.txt",     "OUT\\SECRET.TXT",   "SUB\\LINK.TXT",
                               "sub\\deep\\..\\..\\file.txt", "C:sub/./deep", "*.*",
                               "sub\\..",  "sub\\",  ".",  "..",  "sub\\.", "\\..", "..\\..",
                               "C:", "c:\\", "D:file.txt", "1:x", "sub\\\\deep", "SUB\\DEEP\\..\\MIXED.TXT",
                               "FI?E.T*", "f*.txt", "file.", "toolongname.txt", "file.text", ".txt",
                               "sub\\nothere\\x", "file.txt\\x", "a:b:c", "sub/deep/", "na\"me",
                               "\\sub\\deep\\\\.."};
  std::vector<std::vector<uint8_t>> out;
  for (const std::string& s : seeds) out.emplace_back(s.begin(), s.end());
  return out;
}
