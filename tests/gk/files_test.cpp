// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// Checks loading a font file into a buffer and listing files by pattern, both run against files
// written to the fixture's folder. load and find put the name in kernel memory, pass it with the
// buffer as far pointers and return the kernel's count. dta reads the caller's DOS transfer area,
// so that a test can see that a search leaves it unchanged.
struct FilesTest : KernelFixture {
  uint16_t load(const std::string& name, pc::FarPtr buffer, uint16_t size) {
    const pc::FarPtr n = string(name);
    return call16(Op::LOAD_FONT, {lo(n), hi(n), POINTER_MARK, lo(buffer), hi(buffer), size});
  }
  uint16_t find(const std::string& pattern, pc::FarPtr listing, int max) {
    const pc::FarPtr p = string(pattern);
    return call16(Op::FIND_FILES, {lo(p), hi(p), POINTER_MARK, lo(listing), hi(listing), uint16_t(max)});
  }
  pc::FarPtr dta() {
    pc::Cpu& cpu = machine.cpu();
    // The interrupt returns its answer in ES:BX, so the registers are saved and put back to keep
    // the query invisible to the next call.
    const pc::Registers saved = cpu.regs;
    cpu.regs.ax = 0x2F00;
    cpu.int_call(0x21);
    const pc::FarPtr out{cpu.regs.bx, cpu.regs.es};
    cpu.regs = saved;
    return out;
  }
};

TEST_F(FilesTest, LoadFontReadsAtMostTheBufferSize) {
  std::vector<uint8_t> bytes(100);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 1);
  write_file("ROMAN.VEC", bytes);
  struct Case {
    const char* name;
    uint16_t size, read;
  } cases[] = {{"ROMAN.VEC", 60, 60}, {"roman.vec", 200, 100}, {"MISSING.VEC", 200, 0}};
  // The cases cover a buffer smaller than the file, one larger than it with the name in lower
  // case, and a missing file that yields 0.
  for (const Case& c : cases) {
    const pc::FarPtr buffer = alloc(256);
    EXPECT_EQ(load(c.name, buffer, c.size), c.read) << c.name;
    for (uint16_t i = 0; i < c.read; ++i) ASSERT_EQ(mem.read8(buffer.plus(i)), bytes[i]);
    // After 60 bytes the next one in the file is 165, so reading too far would show here.
    EXPECT_EQ(mem.read8(buffer.plus(c.read)), 0) << "nothing beyond what was read";
  }
}

TEST_F(FilesTest, FindFilesFillsListingRecords) {
  write_file("A1210.FNT", std::vector<uint8_t>(1000));
  write_file("SYSTEM08.FNT", std::vector<uint8_t>(7));
  write_file("ROMAN.VEC", std::vector<uint8_t>(3));
  std::filesystem::create_directory(folder / "FONTS");
  const pc::FarPtr before = dta();
  const pc::FarPtr listing = alloc(44 * 10);
  ASSERT_EQ(find("*.FNT", listing, 200), 2);
  for (int i = 0; i < 2; ++i) {
    // Records are 44 bytes apart and laid out like a DOS search result: attribute at 21, size at
    // 26, name at 30. The names are accepted in either order.
    const pc::FarPtr e = listing.plus(44 * i);
    const std::string name = mem.read_string(e.plus(30).linear(), 13);
    EXPECT_TRUE(name == "A1210.FNT" || name == "SYSTEM08.FNT") << name;
    EXPECT_EQ(mem.read32(e.plus(26).linear()), name == "A1210.FNT" ? 1000u : 7u);
    EXPECT_EQ(mem.read8(e.plus(21)) & 0x10, 0);
  }
  EXPECT_EQ(dta(), before) << "the caller's transfer area is put back";

  const pc::FarPtr all = alloc(44 * 10);
  const int n = find("*.*", all, 200);
  bool saw_dir = false;
  for (int i = 0; i < n; ++i)
    if (mem.read_string(all.plus(44 * i + 30).linear(), 13) == "FONTS")
      saw_dir = mem.read8(all.plus(44 * i + 21)) == 0x10;
  EXPECT_TRUE(saw_dir) << "directories are listed with attribute 10h";
  // Room for three records with a maximum of two, so a third would land at byte 88 and be noticed.
  const pc::FarPtr two = alloc(44 * 3);
  EXPECT_EQ(find("*.*", two, 2), 2) << "at most the maximum";
  EXPECT_EQ(mem.read8(two.plus(88 + 30)), 0) << "no third record";
  EXPECT_EQ(find("*.XYZ", two, 2), 0);
}

}  // namespace
}  // namespace gk::testing
