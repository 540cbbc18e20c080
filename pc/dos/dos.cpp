// SPDX-License-Identifier: MIT
#include "pc/dos/dos.h"

#include <sys/stat.h>

#include "pc/command/command.h"
#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {
// With " /C " in front, the longest tail is 124 characters, so count byte, text and CR take 126 of
// the 128 bytes a program prefix has from 80h.
constexpr size_t COMMAND_LINE_LIMIT = 120;
}

Dos::Dos(Machine& machine, DosConfig config)
    : kernel_(std::make_unique<DosKernel>(machine, std::move(config))) {
  register_program("COMMAND", command::command_main);
}

Dos::~Dos() = default;

void Dos::register_program(std::string name, ProgramMain main) {
  kernel_->programs[program_key(name)] = std::move(main);
}

int Dos::run(const std::string& command_line) {
  DosKernel& k = *kernel_;
  if (command_line.size() > COMMAND_LINE_LIMIT) {
    k.console_text("Command line too long\r\n");
    return 1;
  }
  const std::string tail = " /C " + command_line;
  k.memory.write_string(k.data(DOS_EXEC_NAME).linear(), "COMMAND.COM");
  // The count leaves out the closing CR: "DIR" gives " /C DIR" and a count of 7.
  k.memory.write8(k.data(DOS_EXEC_TAIL), uint8_t(tail.size()));
  k.memory.write_string(k.data(DOS_EXEC_TAIL + 1).linear(), tail + '\r');
  const uint32_t block = k.data(DOS_EXEC_BLOCK).linear();
  // The zeros left in the block's first word make exec hand on the parent's environment.
  k.memory.fill(block, 14, 0);
  k.memory.write_far(block + 2, k.data(DOS_EXEC_TAIL));

  Cpu& cpu = k.cpu;
  // Both interrupts below overwrite the registers, so the caller's set is put back on the normal
  // and the exception path alike.
  const Registers saved = cpu.regs;
  cpu.regs.ax = 0x4B00;
  cpu.regs.ds = DOS_DATA_SEGMENT;
  cpu.regs.dx = DOS_EXEC_NAME;
  cpu.regs.es = DOS_DATA_SEGMENT;
  cpu.regs.bx = DOS_EXEC_BLOCK;
  try {
    cpu.int_call(0x21);
  } catch (...) {
    cpu.regs = saved;
    throw;
  }
  // Carry has to be read here, because the 4Dh call that follows reuses the same registers.
  const bool failed = cpu.regs.carry();
  cpu.regs.ax = 0x4D00;
  cpu.int_call(0x21);
  const int code = failed ? 1 : cpu.regs.al();
  cpu.regs = saved;
  return code;
}

void Dos::set_drive_state(char letter, DriveState state) {
  if (Drive* d = kernel_->drives.find_letter(letter)) d->config.state = state;
}

Machine& Dos::machine() { return kernel_->machine; }

FarPtr Dos::indos_address() const { return kernel_->data(DOS_INDOS_FLAG); }

uint16_t Dos::current_psp() const { return kernel_->current_psp; }

bool Dos::is_open(const std::filesystem::path& host_file) const {
  // Device and inode identify a file whatever path or link leads to it; a path that cannot be read
  // yields nothing.
  const auto place = [](const std::filesystem::path& p) -> std::optional<HostPlace> {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    return HostPlace{st.st_dev, st.st_ino};
  };
  // A bare file name has an empty parent path, which stat would refuse, hence ".". Folder and name
  // go along because a file still being made has no place under its final name.
  const std::filesystem::path dir = host_file.has_parent_path() ? host_file.parent_path() : ".";
  return kernel_->files.uses(place(dir), host_file.filename().string(), place(host_file));
}

}  // namespace pc::dos
