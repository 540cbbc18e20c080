// SPDX-License-Identifier: MIT
#pragma once
// The inside of DOS: its state and the services that the int 21h functions
// (one file per topic: console, files, directories, memory, processes,
// system) share. Not for programs; they see DOS only through interrupts.
//
// DOS data segment 0050h:
//   0000h  critical-error flag (1 while int 24h runs)
//   0001h  InDOS flag (function 34h gives its address)
//   0010h  device header handed to int 24h in BP:SI (18 bytes)
//   0024h  the printer's device header, "PRN" (18 bytes)
//   0040h  exec request of Dos::run: parameter block (14 bytes)
//   0050h  its command tail (128 bytes)
//   00D0h  its program name (128 bytes)

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos/arena.h"
#include "pc/dos/dos.h"
#include "pc/dos/drives.h"
#include "pc/dos/errors.h"
#include "pc/dos/file_table.h"
#include "pc/machine.h"

namespace pc::dos {

inline constexpr uint16_t DOS_CRITICAL_FLAG = 0x00;
inline constexpr uint16_t DOS_INDOS_FLAG = 0x01;
inline constexpr uint16_t DOS_DEVICE_HEADER = 0x10;
inline constexpr uint16_t DOS_PRINTER_HEADER = 0x24;
inline constexpr uint16_t DOS_EXEC_BLOCK = 0x40;
inline constexpr uint16_t DOS_EXEC_TAIL = 0x50;
inline constexpr uint16_t DOS_EXEC_NAME = 0xD0;

// One int 21h call: the registers as the program made it and the result.
// The carry and zero flags of the result go into the flags word on the
// caller's stack, which the IRET takes back.
struct Call {
  explicit Call(Cpu& cpu) : cpu(cpu), in(cpu.regs), out(cpu.regs) {}
  Cpu& cpu;
  Registers in;
  Registers out;
  std::optional<bool> carry;  // left as the caller had it when unset
  std::optional<bool> zero;

  void ok() { carry = false; }
  void fail(uint16_t error) {
    out.ax = error;
    carry = true;
  }
  FarPtr ds_dx() const { return FarPtr{in.dx, in.ds}; }
  void finish();
};

// Thrown inside a function to run it again from the start (after int 23h
// returned by IRET, as DOS restarts the interrupted call).
struct RestartCall {};

// How a program ends; unwinds its frames up to the exec that started it.
struct ProgramEnd {
  uint8_t code = 0;
  ExitType type = EXIT_NORMAL;
  uint16_t keep_paragraphs = 0;  // for EXIT_RESIDENT
};

// Sets the InDOS flag for a scope and puts the old value back, also when
// the scope is left by an exception (a program ending inside DOS).
class InDosScope {
 public:
  InDosScope(DosKernel& kernel, uint8_t value);
  ~InDosScope();
  InDosScope(const InDosScope&) = delete;
  InDosScope& operator=(const InDosScope&) = delete;

 private:
  DosKernel& kernel_;
  uint8_t saved_;
};

// The registry key of a program name: upper case, without drive, path and
// a .COM or .EXE extension.
std::string program_key(std::string_view name);

// What a critical error left the failed access to do.
enum class Critical { Go, Ignore, Fail };
enum class Access { Read, Write };

class DosKernel {
 public:
  DosKernel(Machine& machine, DosConfig config);
  ~DosKernel();

  Machine& machine;
  Memory& memory;
  Cpu& cpu;
  DosConfig config;
  Drives drives;
  Arena arena;
  FileTable files;
  std::map<std::string, ProgramMain> programs;
  std::map<uint16_t, std::unique_ptr<Process>> processes;
  uint16_t root_psp = 0;
  uint16_t current_psp = 0;
  FarPtr dta;
  uint16_t last_return = 0;       // 4Dh: exit type << 8 | code
  uint8_t pending_scan = 0;       // second byte of an extended key
  std::vector<std::string> typed_lines;  // lines read by 0Ah, oldest first
  bool break_checking = false;    // function 33h
  std::string console_line;       // cooked input not yet read by 3Fh
  bool console_at_end = false;    // a Ctrl-Z ended it: the next 3Fh gives 0

  // Directory searches in progress (4Eh/4Fh): the record in the DTA names
  // a slot and its generation; old slots are reused in turn. Each holds the
  // listing its search walks through, made when it started.
  struct Listing {
    DirHandle dir;
    std::vector<DirEntry> entries;
    int unlisted = 0;             // host names left out: they do not fit 8.3
  };
  struct Search {
    uint32_t generation = 0;
    int drive = 0;
    std::shared_ptr<const Listing> listing;
  };
  std::array<Search, 32> searches{};
  uint32_t search_generation = 0;

  Makings makings;                // what the files being made share
  uint64_t disk_writes = 0;       // writes to disk files so far: bytes read ahead are void after one

  using Function = void (*)(DosKernel&, Call&);
  std::array<Function, 256> functions{};

  FarPtr data(uint16_t offset) const { return FarPtr{offset, DOS_DATA_SEGMENT}; }
  uint8_t indos() const { return memory.read8(data(DOS_INDOS_FLAG)); }
  void set_indos(uint8_t v) { memory.write8(data(DOS_INDOS_FLAG), v); }

  // Console, through int 10h and int 16h.
  void console_write(char c);
  void console_text(std::string_view text);
  std::optional<uint16_t> key_waiting();
  // Waits for a key, issuing int 28h while none is there.
  uint16_t wait_key();
  // Reads one character as functions 01h/07h/08h do: an extended key gives
  // 0 and then its scan code. Ctrl-C ends or restarts the call.
  uint8_t read_char(Call& call, bool check_break);
  // Buffered line input (0Ah): the text without its CR. F3 brings back the
  // rest of the last line, Up and Down step through the lines typed before.
  std::string read_line(Call& call, uint8_t limit);
  [[noreturn]] void ctrl_c(Call& call);
  // Console output: a Ctrl-C waiting in the keyboard buffer is handled as
  // ctrl_c does; any other key stays there.
  void check_break(Call& call);

  // Critical errors (int 24h) for a drive that is not ready or protected.
  Critical check_drive(Drive& drive, Access access, bool data_area);
  // A critical error writing to the printer device (int 24h code in DI:
  // CRITICAL_NOT_READY, CRITICAL_OUT_OF_PAPER); Go means retry.
  Critical printer_error(uint8_t code);

  // Ends the current program (throws ProgramEnd).
  [[noreturn]] void terminate(uint8_t code, ExitType type, uint16_t keep = 0);
  // Exec of a registered program from the current one; 0 or a DOS error.
  uint16_t exec(const std::string& name, uint16_t environment, const std::string& tail);
  // Frees an arena block and everything that lived in it.
  uint16_t free_block(uint16_t segment);
  uint16_t resize_block(uint16_t segment, uint16_t paragraphs, uint16_t& largest);

  // Resolving a DOS path read from memory, with the critical-error check of
  // its drive. On failure `error` is the DOS code for the caller.
  struct Lookup {
    std::optional<Resolved> path;
    uint16_t error = 0;
  };
  Lookup resolve(FarPtr text, Access access, bool wildcards = false);
  Lookup resolve_text(const std::string& text, Access access, bool wildcards = false);

  // The environment segment of the current program.
  uint16_t environment_of(uint16_t psp) const;

  // A step of making a file, told to the test that watches them.
  void making(MakingStep step) const {
    if (config.making_step) config.making_step(step);
  }

 private:
  NativeReturn int21(Cpu& cpu);
  void install_vectors();
  void create_root();
  Critical raise_critical(Drive& drive, Access access, bool data_area, uint8_t code);
  Critical raise_critical(uint8_t flags, uint8_t unit, uint8_t code, uint16_t header);
  uint16_t build_environment(uint16_t source, const std::string& program_path);
  void write_psp(uint16_t psp, uint16_t parent, uint16_t environment, const std::string& tail);
  void run_main(Process& process, ProgramMain& main, ProgramEnd& end);
  void end_program(uint16_t psp, const ProgramEnd& end);
  uint16_t allocate_environment(const std::string& variables, const std::string& program_path);

  FarPtr rom(std::string name, NativeRoutine routine);

  FarPtr exec_return_;
  std::vector<FarPtr> rom_entries_;
};

// Files being made (file_making.cpp). The end of one whose last handle
// closed: it takes its name, or is dropped when its making went wrong; 0,
// or the DOS error of a making that could not be finished. `may_ask`: a
// drive that stopped answering raises its critical error (not while a
// program is being ended).
uint16_t finish_file(DosKernel& k, OpenFile& file, bool may_ask);
// Drops a file being made; the name keeps what it held.
void drop_file(DosKernel& k, OpenFile& file);
// The open file making the file that a resolved name names, if any.
OpenFile* being_made(DosKernel& k, const Resolved& r);
// What a create of the resolved name makes: the host entry it replaces
// (the one DOS resolved) or the new name, and the permissions it gets.
StagedFile::Target making_target(const Resolved& r, bool read_only);
uint64_t host_file_size(int fd);
// An open file's size, the held writes of a file being made included.
uint64_t file_size(const OpenFile& file);
// The held writes of a file being made to its host file, before anything
// looks at that file; false (and the file spoiled) when the host refused.
bool release_held(OpenFile& file);

// Registration of the int 21h functions of each topic file.
void add_console_functions(DosKernel& k);
void add_file_functions(DosKernel& k);
void add_file_time_functions(DosKernel& k);
void add_true_name_function(DosKernel& k);
void add_create_rename_functions(DosKernel& k);
void add_directory_functions(DosKernel& k);
void add_memory_functions(DosKernel& k);
void add_process_functions(DosKernel& k);
void add_system_functions(DosKernel& k);

// The search that the directory-search record at `record` goes on with,
// or nothing when it names none (any more).
const DosKernel::Search* search_of(DosKernel& k, FarPtr record);

// The 43-byte directory-search record; functions 4Eh/4Fh fill it.
inline constexpr uint16_t FIND_ATTRIBUTE = 21;
inline constexpr uint16_t FIND_TIME = 22;
inline constexpr uint16_t FIND_DATE = 24;
inline constexpr uint16_t FIND_SIZE = 26;
inline constexpr uint16_t FIND_NAME = 30;

}  // namespace pc::dos
