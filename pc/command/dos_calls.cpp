// SPDX-License-Identifier: MIT
#include "pc/command/dos_calls.h"

#include "pc/command/shell.h"

namespace pc::command {

namespace {

// A path as DOS takes it: NUL-terminated, cut to a line's length.
void put_path(Shell& shell, FarPtr at, const std::string& text) {
  // Leaves the last of the LINE_BYTES bytes for the NUL: a path of 200 characters goes in as its
  // first 127, so it cannot run into a second path placed LINE_BYTES further on.
  const std::string cut = text.substr(0, LINE_BYTES - 1);
  shell.cpu().memory().write_string(at.linear(), cut);
  shell.cpu().memory().write8(at.plus(uint16_t(cut.size())), 0);
}

}  // namespace

bool path_call(Shell& shell, uint8_t function, const std::string& path) {
  Cpu& cpu = shell.cpu();
  const FarPtr at = shell.scratch();
  put_path(shell, at, path);
  cpu.regs.ax = uint16_t(function << 8);
  cpu.regs.ds = at.segment;
  cpu.regs.dx = at.offset;
  cpu.int_call(0x21);
  return !cpu.regs.carry();
}

bool rename_file(Shell& shell, const std::string& from, const std::string& to) {
  Cpu& cpu = shell.cpu();
  const FarPtr from_at = shell.scratch();
  // The second path takes the other half of the scratch buffer, which is two LINE_BYTES long; DOS
  // needs both names in memory at once.
  const FarPtr to_at = from_at.plus(LINE_BYTES);
  put_path(shell, from_at, from);
  put_path(shell, to_at, to);
  cpu.regs.ax = 0x5600;
  cpu.regs.ds = from_at.segment;
  cpu.regs.dx = from_at.offset;
  cpu.regs.es = to_at.segment;
  cpu.regs.di = to_at.offset;
  cpu.int_call(0x21);
  return !cpu.regs.carry();
}

uint64_t free_bytes(Shell& shell) {
  Cpu& cpu = shell.cpu();
  cpu.regs.ax = 0x3600;
  // Drive 0 in DL means the current drive, not A:.
  cpu.regs.dx = 0;
  cpu.int_call(0x21);
  // AX holds sectors per cluster, BX free clusters and CX bytes per sector. The first factor is
  // widened so that the product is formed in 64 bits: 4 sectors, 1000 clusters and 512 bytes give
  // 2048000.
  return uint64_t(cpu.regs.ax) * cpu.regs.bx * cpu.regs.cx;
}

std::optional<FileStamp> file_stamp(Shell& shell, int handle) {
  Cpu& cpu = shell.cpu();
  cpu.regs.ax = 0x5700;
  cpu.regs.bx = uint16_t(handle);
  cpu.int_call(0x21);
  if (cpu.regs.carry()) return std::nullopt;
  return FileStamp{cpu.regs.cx, cpu.regs.dx};
}

bool set_file_stamp(Shell& shell, int handle, FileStamp stamp) {
  Cpu& cpu = shell.cpu();
  cpu.regs.ax = 0x5701;
  cpu.regs.bx = uint16_t(handle);
  cpu.regs.cx = stamp.time;
  cpu.regs.dx = stamp.date;
  cpu.int_call(0x21);
  return !cpu.regs.carry();
}

std::optional<std::string> true_name(Shell& shell, const std::string& path) {
  Cpu& cpu = shell.cpu();
  const FarPtr in = shell.scratch();
  const FarPtr out = in.plus(LINE_BYTES);
  put_path(shell, in, path);
  cpu.regs.ax = 0x6000;
  cpu.regs.ds = in.segment;
  cpu.regs.si = in.offset;
  cpu.regs.es = out.segment;
  cpu.regs.di = out.offset;
  cpu.int_call(0x21);
  if (cpu.regs.carry()) return std::nullopt;
  // The name is copied out before another call can reuse the scratch buffer.
  return cpu.memory().read_string(out.linear(), LINE_BYTES);
}

bool is_device(Shell& shell, int handle) {
  static constexpr uint16_t INFO_DEVICE = 0x80;
  Cpu& cpu = shell.cpu();
  cpu.regs.ax = 0x4400;
  cpu.regs.bx = uint16_t(handle);
  cpu.int_call(0x21);
  // DX holds the device word just when the call succeeded, so carry is tested first; a handle DOS
  // refuses counts as no device.
  return !cpu.regs.carry() && (cpu.regs.dx & INFO_DEVICE);
}

}  // namespace pc::command
