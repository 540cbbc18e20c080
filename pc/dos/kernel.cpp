// SPDX-License-Identifier: MIT
#include "pc/dos/kernel.h"

#include <cctype>
#include <string>
#include <string_view>

namespace pc::dos {

namespace {

const char* critical_text(uint8_t code) {
  switch (code) {
    case CRITICAL_WRITE_PROTECT: return "Write protect";
    case CRITICAL_OUT_OF_PAPER: return "Printer out of paper";
    default: return "Not ready";
  }
}

// Where the default handler says the error happened: "drive A" or, for a
// character device, "device " and the name in its header (BP:SI + 10).
std::string critical_place(Cpu& c) {
  // AL is the drive number counted from 0, so 2 gives "drive C".
  if (!(c.regs.ah() & CRITICAL_NOT_DISK)) return std::string("drive ") + char('A' + c.regs.al());
  const uint32_t name = FarPtr{uint16_t(c.regs.si + 10), c.regs.bp}.linear();
  std::string out = "device ";
  for (uint32_t i = 0; i < 8; ++i) {
    const char ch = char(c.memory().read8(name + i));
    if (ch == ' ' || ch == 0) break;
    out.push_back(ch);
  }
  return out;
}

// A character device header: no next driver, the character-device bit,
// the name padded to 8 with blanks.
void write_device_header(Memory& memory, uint32_t at, std::string_view name) {
  static constexpr uint16_t CHARACTER_DEVICE = 0x8000;
  // The 18 bytes are the link (0), the attribute word (4), two words left zero (6 and 8) and the
  // name (10 to 17).
  memory.fill(at, 18, 0);
  memory.write_far(at, FarPtr{0xFFFF, 0xFFFF});
  memory.write16(at + 4, CHARACTER_DEVICE);
  memory.fill(at + 10, 8, ' ');
  for (size_t i = 0; i < name.size() && i < 8; ++i) memory.write8(at + 10 + uint32_t(i), uint8_t(name[i]));
}

}  // namespace

// Sets the InDOS value for a scope and puts the old one back however the scope is left, also when
// a ProgramEnd or RestartCall is thrown through it.
InDosScope::InDosScope(DosKernel& kernel, uint8_t value) : kernel_(kernel), saved_(kernel.indos()) {
  kernel_.set_indos(value);
}

InDosScope::~InDosScope() { kernel_.set_indos(saved_); }

// Gives the caller the handler's registers but its own stack, CS:IP and flags. The IRET takes its
// flags from the stack, where they lie above IP and CS at SP + 4, so carry and zero must be
// changed there; set in the register alone they would be lost. A flag the handler left unset keeps
// the caller's value.
void Call::finish() {
  Registers result = out;
  result.ss = in.ss;
  result.sp = in.sp;
  result.cs = in.cs;
  result.ip = in.ip;
  result.flags = in.flags;
  cpu.regs = result;
  const FarPtr flags_at{uint16_t(in.sp + 4), in.ss};
  uint16_t flags = cpu.memory().read16(flags_at);
  if (carry) flags = uint16_t(*carry ? flags | FLAG_CARRY : flags & ~FLAG_CARRY);
  if (zero) flags = uint16_t(*zero ? flags | FLAG_ZERO : flags & ~FLAG_ZERO);
  cpu.memory().write16(flags_at, flags);
}

// The drives are built from the member config, since c has been moved from by then; config must
// stay declared before drives. In the body the clearing fill comes first, so that it cannot wipe
// the headers written after it.
DosKernel::DosKernel(Machine& m, DosConfig c)
    : machine(m),
      memory(m.memory()),
      cpu(m.cpu()),
      config(std::move(c)),
      drives(config.drives, config.current_drive),
      arena(memory, ARENA_FIRST_SEGMENT, ARENA_END_SEGMENT) {
  memory.fill(data(0).linear(), DOS_EXEC_NAME + 0x80, 0);
  // A block-device header for int 24h handlers that look at BP:SI.
  const uint32_t header = data(DOS_DEVICE_HEADER).linear();
  memory.write_far(header, FarPtr{0xFFFF, 0xFFFF});
  memory.write16(header + 4, 0x0000);
  // In a block-device header this byte is the number of units, where a character device has its
  // name.
  memory.write8(header + 10, uint8_t(drives.count()));
  write_device_header(memory, data(DOS_PRINTER_HEADER).linear(), "PRN");
  add_console_functions(*this);
  add_file_functions(*this);
  add_file_time_functions(*this);
  add_true_name_function(*this);
  add_create_rename_functions(*this);
  add_directory_functions(*this);
  add_memory_functions(*this);
  add_process_functions(*this);
  add_system_functions(*this);
  install_vectors();
  create_root();
}

// Once DOS is gone nothing may run its routines or its programs' natives:
// a vector still pointing there faults.
DosKernel::~DosKernel() {
  for (const FarPtr at : rom_entries_) cpu.unregister_range(at.linear(), NATIVE_MARKER_SIZE);
  cpu.unregister_range(uint32_t(ARENA_FIRST_SEGMENT) << 4,
                       uint32_t(ARENA_END_SEGMENT - ARENA_FIRST_SEGMENT) << 4);
}

// Each address is remembered so that the destructor can unregister it.
FarPtr DosKernel::rom(std::string name, NativeRoutine routine) {
  const FarPtr at = machine.add_rom_routine(std::move(name), std::move(routine));
  rom_entries_.push_back(at);
  return at;
}

void DosKernel::install_vectors() {
  cpu.set_vector(0x21, rom("DOS int 21h", [this](Cpu& c) { return int21(c); }));
  cpu.set_vector(0x20, rom("DOS int 20h", [this](Cpu&) -> NativeReturn {
    // terminate throws and so never returns, which is why these routines name their return type
    // and have no return statement.
    terminate(0, EXIT_NORMAL);
  }));
  exec_return_ = rom("DOS terminate address", [this](Cpu&) -> NativeReturn {
    terminate(0, EXIT_NORMAL);
  });
  cpu.set_vector(0x22, exec_return_);
  // The default Ctrl-C handler ends the program: RETF with carry set.
  cpu.set_vector(0x23, rom("DOS int 23h", [](Cpu& c) {
    c.regs.set_carry(true);
    return NativeReturn::Retf;
  }));
  // The default critical-error handler asks the user on the console.
  cpu.set_vector(0x24, rom("DOS int 24h", [this](Cpu& c) {
    const uint8_t flags = c.regs.ah();
    const uint8_t code = uint8_t(c.regs.di);
    console_text(std::string("\r\n") + critical_text(code) + " error " +
                 ((flags & CRITICAL_WRITE) ? "writing" : "reading") + " " + critical_place(c) +
                 "\r\nAbort, Retry" + ((flags & CRITICAL_ALLOW_IGNORE) ? ", Ignore" : "") +
                 ", Fail?");
    static constexpr std::string_view answers = "ARIF";
    // In the order of the letters in answers: 'R' is found at 1, and codes[1] is CRITICAL_RETRY.
    static constexpr uint8_t codes[] = {CRITICAL_ABORT, CRITICAL_RETRY, CRITICAL_IGNORE,
                                        CRITICAL_FAIL};
    for (;;) {
      // Int 16h with AH 0 waits for a key.
      c.regs.ax = 0;
      c.int_call(0x16);
      const char ch = char(std::toupper(c.regs.al()));
      const size_t at = answers.find(ch);
      // A key that is no answer, or an Ignore that was not offered, is neither echoed nor
      // accepted; the wait goes on.
      if (at == std::string_view::npos) continue;
      if (ch == 'I' && !(flags & CRITICAL_ALLOW_IGNORE)) continue;
      console_write(ch);
      console_text("\r\n");
      c.regs.set_al(codes[at]);
      return NativeReturn::Iret;
    }
  }));
  cpu.set_vector(0x27, rom("DOS int 27h", [this](Cpu& c) -> NativeReturn {
    // DX is a size in bytes, rounded up to paragraphs: 0x101 gives (257 + 15) / 16 = 17.
    terminate(0, EXIT_RESIDENT, uint16_t((uint32_t(c.regs.dx) + 15) / 16));
  }));
  const FarPtr iret = rom("DOS idle", [](Cpu&) { return NativeReturn::Iret; });
  cpu.set_vector(0x28, iret);
  cpu.set_vector(0x2F, iret);
}

// Runs the function that AH selects. A handler that throws RestartCall is run again from the
// registers the program came with, in a new Call, so nothing of the broken attempt stays in them.
// ProgramEnd is not caught here: it passes through without finish, and only the InDOS value is put
// back on the way.
NativeReturn DosKernel::int21(Cpu& c) {
  InDosScope busy(*this, uint8_t(indos() + 1));
  const SavedRegisters entry(c.regs);
  for (;;) {
    entry.restore(c.regs);
    Call call(c);
    // DOS runs with interrupts enabled, as on the real machine.
    c.regs.set_flag(FLAG_INTERRUPT, true);
    try {
      const Function f = functions[call.in.ah()];
      if (f) {
        f(*this, call);
      } else {
        // A function number without a handler returns AL 0 and raises no error.
        call.out.set_al(0);
      }
    } catch (const RestartCall&) {
      continue;
    }
    call.finish();
    return NativeReturn::Iret;
  }
}

void DosKernel::terminate(uint8_t code, ExitType type, uint16_t keep) {
  throw ProgramEnd{code, type, keep};
}

// Go means that the drive can do the access, not just that the user chose Retry: the state is read
// again after each Retry, and the question returns while it is unchanged. A write-protected drive
// passes reads without a question. Ignore and Fail go back to the caller.
Critical DosKernel::check_drive(Drive& drive, Access access, bool data_area) {
  for (;;) {
    const DriveState state = drive.config.state;
    if (state == DriveState::Ready) return Critical::Go;
    if (state == DriveState::WriteProtected && access == Access::Read) return Critical::Go;
    const uint8_t code =
        state == DriveState::NotReady ? CRITICAL_NOT_READY : CRITICAL_WRITE_PROTECT;
    const Critical answer = raise_critical(drive, access, data_area, code);
    if (answer != Critical::Go) return answer;
  }
}

// Issues int 24h and applies the DOS 3.3 rules to the answer: Ignore where
// it is not allowed becomes Fail; Abort ends the program. Go means retry.
Critical DosKernel::raise_critical(Drive& drive, Access access, bool data_area, uint8_t code) {
  const uint8_t flags = uint8_t((access == Access::Write ? CRITICAL_WRITE : 0) |
                                (data_area ? CRITICAL_AREA_DATA : CRITICAL_AREA_DIRECTORY) |
                                CRITICAL_ALLOW_FAIL | CRITICAL_ALLOW_RETRY |
                                (data_area ? CRITICAL_ALLOW_IGNORE : 0));
  return raise_critical(flags, uint8_t(drive.number), code, DOS_DEVICE_HEADER);
}

// The unit is 0 because the device is told by its header, from which the default handler takes the
// name it shows.
Critical DosKernel::printer_error(uint8_t code) {
  const uint8_t flags = CRITICAL_NOT_DISK | CRITICAL_WRITE | CRITICAL_ALLOW_FAIL |
                        CRITICAL_ALLOW_RETRY | CRITICAL_ALLOW_IGNORE;
  return raise_critical(flags, 0, code, DOS_PRINTER_HEADER);
}

// Calls the int 24h handler with flags in AH, the unit in AL, the error code in DI and the device
// header at BP:SI. During the call InDOS is 0 and the critical-error flag is 1; both are put back
// even when the handler leaves by an exception.
Critical DosKernel::raise_critical(uint8_t flags, uint8_t unit, uint8_t code, uint16_t header) {
  const Registers saved = cpu.regs;
  uint8_t answer = CRITICAL_FAIL;
  {
    InDosScope outside(*this, 0);
    memory.write8(data(DOS_CRITICAL_FLAG), 1);
    struct ClearFlag {
      DosKernel& k;
      ~ClearFlag() { k.memory.write8(k.data(DOS_CRITICAL_FLAG), 0); }
    } clear{*this};
    cpu.regs.ax = uint16_t(flags << 8 | unit);
    cpu.regs.di = code;
    cpu.regs.bp = DOS_DATA_SEGMENT;
    cpu.regs.si = header;
    cpu.int_call(0x24);
    answer = cpu.regs.al();
  }
  // Whatever the handler did to the registers is undone before its answer is applied; the answer
  // was copied out first.
  cpu.regs = saved;
  switch (answer) {
    case CRITICAL_IGNORE:
      return (flags & CRITICAL_ALLOW_IGNORE) ? Critical::Ignore : Critical::Fail;
    case CRITICAL_RETRY:
      return Critical::Go;
    case CRITICAL_ABORT:
      // The root program is not ended by an Abort; for it the answer counts as Fail.
      if (current_psp != root_psp) terminate(0, EXIT_CRITICAL);
      return Critical::Fail;
    default:
      return Critical::Fail;
  }
}

DosKernel::Lookup DosKernel::resolve(FarPtr text, Access access, bool wildcards) {
  const std::string path = memory.read_string(text.linear(), PATH_TEXT_LIMIT);
  // Text that reaches the limit may have been cut short, so it is refused rather than resolved as
  // a different, shorter path.
  if (path.size() >= PATH_TEXT_LIMIT) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  return resolve_text(path, access, wildcards);
}

DosKernel::Lookup DosKernel::resolve_text(const std::string& text, Access access, bool wildcards) {
  const auto parsed = parse_path(text);
  if (!parsed) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  Drive* drive = drives.drive_of(*parsed);
  if (!drive) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  // The drive is asked before anything is looked up on it, as a directory access. Ignore becomes
  // Fail there, so what is not Go is a failure.
  if (check_drive(*drive, access, false) != Critical::Go) return {std::nullopt, ERROR_FAIL_I24};
  auto outcome = drives.resolve(*drive, *parsed, wildcards);
  return {std::move(outcome.resolved), outcome.error};
}

uint16_t DosKernel::environment_of(uint16_t psp) const {
  return memory.read16((uint32_t(psp) << 4) + PSP_ENVIRONMENT);
}

}  // namespace pc::dos
