// SPDX-License-Identifier: MIT
#include "tests/gk/kernel_fixture.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "gk/call.h"
#include "pc/bios/bios.h"
#include "pc/bios/bios_data.h"
#include "pc/devices/cga.h"
#include "pc/dos/dos.h"

namespace gk::testing {

// Order matters here: the BIOS goes in first, then DOS with drive C on the folder, and only then
// can dos_alloc work, since it asks DOS through an interrupt. The kernel is installed last.
KernelFixture::KernelFixture(std::optional<KernelOptions> options) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test programs running side by side apart. Outside a running test, "x" and
  // "y" fill in for the names.
  folder = std::filesystem::temp_directory_path() /
           ("gk_tests_" + std::string(info ? info->test_suite_name() : "x") + "_" +
            std::string(info ? info->name() : "y") + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  pc::install_bios(machine);
  pc::dos::DosConfig config;
  pc::dos::DriveConfig drive;
  drive.letter = 'C';
  drive.folder = folder;
  config.drives.push_back(drive);
  dos_ = std::make_unique<pc::dos::Dos>(machine, config);
  // 0x1000 paragraphs of 16 bytes are 64 KiB, so one segment value reaches all the test data.
  data_segment_ = dos_alloc(0x1000);
  if (options) {
    install_kernel(machine, dos_alloc(KERNEL_PARAGRAPHS), *options);
  } else {
    install_kernel(machine);
  }
}

// Allocates through INT 21h function 48h. AX and the carry flag are read before the registers are
// put back, so the call leaves the registers as they were, even when it throws.
uint16_t KernelFixture::dos_alloc(uint16_t paragraphs) {
  pc::Cpu& cpu = machine.cpu();
  const pc::Registers before = cpu.regs;
  cpu.regs.ax = 0x4800;
  cpu.regs.bx = paragraphs;
  cpu.int_call(0x21);
  const bool failed = cpu.regs.carry();
  const uint16_t segment = cpu.regs.ax;
  cpu.regs = before;
  if (failed) throw std::runtime_error("DOS has no memory for the test");
  return segment;
}

KernelFixture::~KernelFixture() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

uint32_t KernelFixture::call(Op op, std::initializer_list<uint16_t> words) {
  return call_kernel(machine.cpu(), op, words);
}

pc::FarPtr KernelFixture::alloc(uint16_t bytes) {
  const pc::FarPtr p{next_free_, data_segment_};
  // The sum is taken in 32 bits so that it cannot wrap. The limit also keeps the rounding below
  // within 16 bits: 8 bytes at 0x0010 move the next block to 0x0020.
  if (uint32_t(next_free_) + bytes > 0xFFF0) throw std::length_error("test data segment full");
  next_free_ = uint16_t((next_free_ + bytes + 15) & ~15);
  mem.fill(p.linear(), bytes, 0);
  return p;
}

pc::FarPtr KernelFixture::rect(int l, int t, int r, int b) {
  const pc::FarPtr p = alloc(8);
  // Negative coordinates are stored as two's complement, so -5 becomes 0xFFFB.
  mem.write16(p, uint16_t(l));
  mem.write16(p.plus(2), uint16_t(t));
  mem.write16(p.plus(4), uint16_t(r));
  mem.write16(p.plus(6), uint16_t(b));
  return p;
}

pc::FarPtr KernelFixture::string(const std::string& s) {
  const pc::FarPtr p = alloc(uint16_t(s.size() + 1));
  mem.write_string(p.linear(), s);
  return p;
}

void KernelFixture::open_screen() {
  const pc::FarPtr bounds = rect(0, 0, 0, 0);
  call(Op::OPEN_SCREEN, {lo(bounds), hi(bounds)});
}

bool KernelFixture::dot(int x, int y) const {
  const uint32_t at = (uint32_t(pc::CGA_SEGMENT) << 4) + pc::cga_graphics_offset(x, y);
  // The leftmost dot of a byte is its top bit: x = 10 is bit 5 of its byte. Coordinates are not
  // checked, so they must lie on the screen.
  return (mem.read8(at) >> (7 - (x & 7))) & 1;
}

void KernelFixture::set_dot(int x, int y, bool on) {
  const uint32_t at = (uint32_t(pc::CGA_SEGMENT) << 4) + pc::cga_graphics_offset(x, y);
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  mem.write8(at, uint8_t(on ? mem.read8(at) | bit : mem.read8(at) & ~bit));
}

std::vector<uint8_t> KernelFixture::video() const {
  // Returns a copy, so a picture taken before a drawing call can be compared with one taken after.
  const auto v = pc::Cga::video(mem);
  return {v.begin(), v.end()};
}

int KernelFixture::set_dots() const {
  int n = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) n += dot(x, y);
  return n;
}

KernelFixture::Polygon KernelFixture::polygon(const std::vector<std::pair<int, int>>& vertices) {
  const Polygon p{alloc(4), alloc(uint16_t(4 * vertices.size()))};
  // The first index stays 0 from alloc's zero fill; three vertices give a last index of 2. At
  // least one vertex is required, or the last index would wrap to 0xFFFF.
  mem.write16(p.range.plus(2), uint16_t(vertices.size() - 1));
  for (size_t i = 0; i < vertices.size(); ++i) {
    mem.write16(p.points.plus(uint16_t(4 * i)), uint16_t(vertices[i].first));
    mem.write16(p.points.plus(uint16_t(4 * i + 2)), uint16_t(vertices[i].second));
  }
  return p;
}

void KernelFixture::scribble_video(uint32_t seed) {
  uint32_t s = seed * 2654435761u + 1;
  for (uint32_t i = 0; i < pc::CGA_SIZE; ++i) {
    s = s * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after very few steps.
    mem.write8((uint32_t(pc::CGA_SEGMENT) << 4) + i, uint8_t(s >> 16));
  }
}

void KernelFixture::scribble_bitmap(pc::FarPtr desc, uint32_t seed) {
  const int bytes = mem.read16(desc.plus(8)), rows = mem.read16(desc.plus(12));
  const pc::FarPtr table = mem.read_far(desc.plus(22));
  uint32_t s = seed * 2654435761u + 7;
  for (int y = 0; y < rows; ++y) {
    // Each row is found through the table, so this works for rows at any spacing, the screen's
    // included.
    const pc::FarPtr row = mem.read_far(table.plus(uint16_t(4 * y)));
    for (int x = 0; x < bytes; ++x) {
      s = s * 1103515245u + 12345u;
      mem.write8(row.linear() + uint32_t(x), uint8_t(s >> 16));
    }
  }
}

// Stores the key at the tail, then moves the tail on, wrapping at the ring's end. The head is not
// consulted, so callers must not fill the ring: a tail that meets the head means empty.
void KernelFixture::push_key(uint16_t key) {
  const uint16_t tail = mem.read16(pc::bios_data(pc::BIOS_KEY_TAIL));
  mem.write16(pc::bios_data(tail), key);
  const uint16_t next = uint16_t(tail + 2 == pc::BIOS_KEY_RING_END ? pc::BIOS_KEY_RING : tail + 2);
  mem.write16(pc::bios_data(pc::BIOS_KEY_TAIL), next);
}

void KernelFixture::write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

pc::FarPtr KernelFixture::offscreen_bitmap(int width, int height) {
  // Rounds up to whole bytes: 203 dots take 26 bytes, which leaves 5 spare dots.
  const int bytes_per_row = (width + 7) / 8;
  const pc::FarPtr desc = alloc(26);
  const pc::FarPtr table = alloc(uint16_t(4 * height));
  mem.write16(desc.plus(4 * 2), uint16_t(bytes_per_row));
  mem.write16(desc.plus(5 * 2), uint16_t(width));
  mem.write16(desc.plus(6 * 2), uint16_t(height));
  mem.write16(desc.plus(9 * 2), 1);
  mem.write16(desc.plus(10 * 2), 1);
  mem.write_far(desc.plus(11 * 2), table);
  // Each row is a block of its own and starts on a paragraph, so rows of 26 bytes lie 32 apart.
  for (int y = 0; y < height; ++y) mem.write_far(table.plus(4 * y), alloc(uint16_t(bytes_per_row)));
  return desc;
}

pc::FarPtr KernelFixture::screen_bitmap() {
  const pc::FarPtr cell = alloc(4);
  // The kernel writes the descriptor's far pointer into the cell, which is read back afterwards.
  call(Op::GET_SCREEN_BITMAP, {lo(cell), hi(cell)});
  return mem.read_far(cell);
}

}  // namespace gk::testing
