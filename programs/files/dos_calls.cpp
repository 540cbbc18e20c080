// SPDX-License-Identifier: MIT
#include "programs/files/dos_calls.h"

#include "programs/core/buffers.h"

namespace vellomatic {

namespace {

// Turns each file operation into an int 21h call on the program's pc::Cpu. Operations on a path
// copy the name into dos_names with put_name, reads and writes pass the far pointer of their
// buffer, and both end in call, which loads the registers, raises the interrupt and reduces the
// result to a DosAnswer. The two name slots are shared scratch space, so a name there lasts only
// until the next operation that uses its slot.
constexpr uint8_t DOS_INTERRUPT = 0x21;
constexpr uint16_t NAME_SLOT_BYTES = DOS_NAMES_SIZE / 2;
constexpr int DRIVE_LETTERS = 26;

// A name in one of the two slots of dos_names; a name too long for a slot
// is cut to an empty one, which DOS refuses like any bad name.
pc::FarPtr put_name(int slot, std::string_view text) {
  const pc::FarPtr at = buffers.dos_names.plus(int32_t(slot * NAME_SLOT_BYTES));
  // The strict comparison keeps one byte of the slot for the terminating NUL.
  const std::string name = text.size() < NAME_SLOT_BYTES ? std::string(text) : std::string();
  pc_memory().write_string(at.linear(), name);
  return at;
}

// One int 21h call; the registers the program had are put back afterwards
// except for what the answer carries.
template <typename Setup>
DosAnswer call(uint16_t ax, Setup setup) {
  pc::Cpu& cpu = pc_cpu();
  const pc::Registers saved = cpu.regs;
  cpu.regs.ax = ax;
  setup(cpu.regs);
  cpu.int_call(DOS_INTERRUPT);
  // Taken before the registers are put back, because the restore overwrites both the carry and AX.
  const DosAnswer answer{!cpu.regs.carry(), cpu.regs.ax};
  cpu.regs = saved;
  return answer;
}

DosAnswer call_on_name(uint16_t ax, std::string_view path, uint16_t cx = 0) {
  const pc::FarPtr name = put_name(0, path);
  return call(ax, [&](pc::Registers& r) {
    r.ds = name.segment;
    r.dx = name.offset;
    r.cx = cx;
  });
}

DosAnswer transfer(uint16_t ax, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
  return call(ax, [&](pc::Registers& r) {
    r.bx = handle;
    r.cx = count;
    r.ds = buffer.segment;
    r.dx = buffer.offset;
  });
}

}  // namespace

DosAnswer dos_open_for_reading(std::string_view path) { return call_on_name(0x3D00, path); }

// Function 3Ch empties a file that already exists, whereas 5Bh in dos_create_new fails on one.
DosAnswer dos_create(std::string_view path) { return call_on_name(0x3C00, path); }

DosAnswer dos_create_new(std::string_view path) { return call_on_name(0x5B00, path); }

DosAnswer dos_create_unique(std::string_view directory, std::string& made) {
  const DosAnswer answer = call_on_name(0x5A00, directory);
  // DOS appends the new name to the directory in the same buffer, so slot 0 is read back. `made`
  // is assigned on failure too, so test ok first.
  made = pc_memory().read_string(buffers.dos_names.linear(), NAME_SLOT_BYTES);
  return answer;
}

DosAnswer dos_read(uint16_t handle, pc::FarPtr to, uint16_t count) {
  return transfer(0x3F00, handle, to, count);
}

DosAnswer dos_write(uint16_t handle, pc::FarPtr from, uint16_t count) {
  const DosAnswer answer = transfer(0x4000, handle, from, count);
  // DOS reports a full disk as success with a small count: 100 bytes written of 512 becomes a
  // failure here, while a count of 0 passes.
  if (answer.ok && answer.value < count) return DosAnswer{false, DOS_DISK_FULL};
  return answer;
}

DosAnswer dos_close(uint16_t handle) {
  return call(0x3E00, [&](pc::Registers& r) { r.bx = handle; });
}

bool dos_is_device(uint16_t handle) {
  constexpr uint16_t IS_DEVICE = 0x80;
  const DosAnswer info = call(0x4400, [&](pc::Registers& r) { r.bx = handle; });
  return info.ok && (info.value & IS_DEVICE);
}

DosAnswer dos_delete(std::string_view path) { return call_on_name(0x4100, path); }

DosAnswer dos_rename(std::string_view from, std::string_view to) {
  // DOS needs both names in memory at once, so each takes its own slot.
  const pc::FarPtr old_name = put_name(0, from);
  const pc::FarPtr new_name = put_name(1, to);
  return call(0x5600, [&](pc::Registers& r) {
    r.ds = old_name.segment;
    r.dx = old_name.offset;
    r.es = new_name.segment;
    r.di = new_name.offset;
  });
}

// This DOS answers the attributes in AX as well as in CX.
DosAnswer dos_get_attributes(std::string_view path) { return call_on_name(0x4300, path); }

DosAnswer dos_set_attributes(std::string_view path, uint16_t attributes) {
  return call_on_name(0x4301, path, attributes);
}

DosAnswer dos_change_directory(std::string_view path) { return call_on_name(0x3B00, path); }

int dos_current_drive() {
  return call(0x1900, [](pc::Registers&) {}).value & 0xFF;
}

void dos_select_drive(int drive) {
  // Drives run from 0 (A) to 25 (Z); others are ignored without a report.
  if (drive < 0 || drive >= DRIVE_LETTERS) return;
  call(0x0E00, [&](pc::Registers& r) { r.dx = uint16_t(drive); });
}

std::optional<std::string> dos_current_directory(size_t limit) {
  const int drive = dos_current_drive();
  const pc::FarPtr path = buffers.dos_names;
  const DosAnswer answer = call(0x4700, [&](pc::Registers& r) {
    r.dx = 0;
    r.ds = path.segment;
    r.si = path.offset;
  });
  if (!answer.ok) return std::nullopt;
  // DOS gives the path without drive or leading backslash: drive 2 with "PATH" becomes "C:\PATH",
  // and the root's empty path becomes "C:\".
  std::string text = std::string(1, char('A' + drive)) + ":\\" +
                     pc_memory().read_string(path.linear(), NAME_SLOT_BYTES);
  // The added 1 counts the NUL, so a limit of 26 admits 25 characters.
  if (text.size() + 1 > limit) return std::nullopt;
  return text;
}

}  // namespace vellomatic
