// SPDX-License-Identifier: MIT
#pragma once
// MS-DOS 3.30 on the simulated PC, as host code behind the real interrupt
// vectors: int 20h (terminate), 21h (the DOS functions), 22h (terminate
// address), 23h (Ctrl-C), 24h (critical error), 27h (terminate and stay
// resident), 28h (idle) and 2Fh (multiplex).
//
// Drives are host folders, strictly confined (see drives.h); programs are
// native C++ functions registered by name and started by exec (4Bh) with a
// real program prefix, environment block and memory block of their own.
//
// Memory of a program (one block from the arena, segment = its PSP):
//   0000h  program segment prefix (256 bytes)
//   0100h  native entries added by Process::add_native, 4 bytes each
//   0300h  the program's stack; SS = PSP, SP starts at PROGRAM_STACK_TOP
//   2300h  end of the initial block; the near heap of the run-time grows the
//          block from here (function 4Ah) up to the end of the segment
//
// Program segment prefix fields (offsets):
//   0000h  CD 20, INT 20h        002Ch  environment segment
//   0002h  first paragraph after the program's block
//   000Ah  saved int 22h         0032h  number of file handles (20)
//   000Eh  saved int 23h         0034h  far pointer to the handle table
//   0012h  saved int 24h         0050h  CD 21 CB, INT 21h / RETF
//   0016h  parent's PSP          005Ch  first FCB, 006Ch second FCB
//   0018h  handle table, 20 bytes (FFh = free)
//   0080h  command tail: a count byte, the text, CR; also the first DTA

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/cpu.h"
#include "pc/memory.h"

namespace pc {
class Machine;
}

namespace pc::dos {

enum class DriveState { Ready, NotReady, WriteProtected };

struct DriveConfig {
  char letter = 'C';                 // 'A'..'Z'
  std::filesystem::path folder;      // host folder (unused when NotReady)
  DriveState state = DriveState::Ready;
  // Every file of the drive reads as read-only and writes are refused with
  // access denied (a drive of shipped files); no critical error.
  bool read_only = false;
  std::optional<uint64_t> capacity;  // bytes; a full disk gives short writes
};

// The steps of making a file (a create, its writes, its close) after
// which a test may stop the PC, to show what a crash there leaves behind:
// the hidden file made, a write done, the data flushed, the name taken.
enum class MakingStep { Created, Written, Flushed, Named };

struct DosConfig {
  std::vector<DriveConfig> drives;   // C defaults to the current folder
  char current_drive = 'C';
  // Folders searched, in order, when a program opens an existing file by a
  // plain name that is not in the current directory (like DOS's APPEND):
  // this is how the shipped fonts are found from an empty folder.
  std::vector<std::string> append;   // DOS paths, e.g. "F:\\"
  std::function<void(char)> console_echo;  // every console output byte
  std::function<void(MakingStep)> making_step;  // tests only
};

// Layout of a program's own block (see the table above).
inline constexpr uint16_t PSP_BYTES = 0x100;
inline constexpr uint16_t PROGRAM_NATIVE_OFFSET = 0x100;
inline constexpr uint16_t PROGRAM_NATIVE_BYTES = 0x200;
inline constexpr uint16_t PROGRAM_STACK_TOP = 0x2300;
inline constexpr uint16_t PROGRAM_HEAP_OFFSET = PROGRAM_STACK_TOP;
inline constexpr uint16_t PROGRAM_PARAGRAPHS = PROGRAM_STACK_TOP / 16;

// Program prefix field offsets.
inline constexpr uint16_t PSP_TOP_OF_MEMORY = 0x02;
inline constexpr uint16_t PSP_SAVED_22 = 0x0A;
inline constexpr uint16_t PSP_SAVED_23 = 0x0E;
inline constexpr uint16_t PSP_SAVED_24 = 0x12;
inline constexpr uint16_t PSP_PARENT = 0x16;
inline constexpr uint16_t PSP_HANDLES = 0x18;
inline constexpr uint16_t PSP_ENVIRONMENT = 0x2C;
inline constexpr uint16_t PSP_HANDLE_COUNT = 0x32;
inline constexpr uint16_t PSP_HANDLE_POINTER = 0x34;
inline constexpr uint16_t PSP_COMMAND_TAIL = 0x80;
inline constexpr uint16_t PSP_HANDLE_SLOTS = 20;

class Process;
class DosKernel;
class HostFd;

// A drive as the host sees it when it brings a file in from outside the PC
// (a file dropped on the window, uploaded into the web page): its root
// folder held open, and what DOS knows that the folder does not show.
struct HostDrive {
  std::shared_ptr<const HostFd> root;
  // Whether a program is making a file of this 8.3 name in the root: it
  // takes the name only when it closes, so a file brought in must take
  // another. Valid while the Dos lives.
  std::function<bool(const std::string&)> being_made;
  std::optional<uint64_t> free_bytes;  // nothing when the drive is unlimited
};
// A program's main. Its return value is the exit code (as with 4Ch). It
// ends early through DOS (4Ch, 31h, int 20h, Ctrl-C, critical-error Abort)
// by an exception that unwinds its frames: a program must not swallow
// exceptions it does not know (no catch (...) without a rethrow).
using ProgramMain = std::function<int(Process&)>;

class Dos {
 public:
  // Installs int 20h, 21h, 22h-24h, 27h, 28h and 2Fh and creates the
  // root process (the prompt's own PSP and environment). Install the BIOS
  // first: console functions go through int 10h and 16h.
  Dos(Machine& machine, DosConfig config);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Registers a native program under its command name ("VELLOMATIC");
  // names are matched case-insensitively, with or without .COM/.EXE.
  // "COMMAND", the prompt, is registered by the constructor.
  void register_program(std::string name, ProgramMain main);
  // Runs one command line as the prompt would (a registered program with
  // its command tail, or a built-in), through int 21h 4Bh ("COMMAND /C").
  // Returns the exit code (4Dh, AL). Unknown program: message on the
  // console, returns 1. "COMMAND" alone runs the interactive prompt.
  int run(const std::string& command_line);

  // Opens or closes a drive door, write-protects a disk, while running.
  void set_drive_state(char letter, DriveState state);

  // A drive that takes files from the host: nothing when there is no such
  // drive, or it is not ready, write-protected or read-only.
  std::optional<HostDrive> host_drive(char letter);
  // A file of `bytes` bytes arrived in the drive's folder from the host:
  // the drive's capacity counts it.
  void host_file_added(char letter, uint64_t bytes);

  Machine& machine();
  // Address of the InDOS flag (the same as function 34h returns).
  FarPtr indos_address() const;
  // PSP of the running program (function 62h).
  uint16_t current_psp() const;
  // Whether a program has the host file `host_file` open, or is making a
  // file that will take its name: a host must not rename or remove such a
  // file under the PC. Asks and changes nothing.
  bool is_open(const std::filesystem::path& host_file) const;

 private:
  std::unique_ptr<DosKernel> kernel_;
};

// One running or resident program. Lives from exec until its block is
// freed: at its end, or, when it stayed resident, by function 49h.
class Process {
 public:
  Machine& machine();
  uint16_t psp() const { return psp_; }
  uint16_t environment() const;
  const std::string& name() const { return name_; }
  // Words of the command tail, split at blanks and tabs.
  const std::vector<std::string>& args() const { return args_; }
  const std::string& command_tail() const { return tail_; }
  // A native routine at an address inside this program's own memory block
  // (for its interrupt handlers and far-called routines); unregistered and
  // wiped when the block is freed. Throws std::length_error when the
  // program's native area is full.
  FarPtr add_native(std::string name, NativeRoutine routine);
  // State that must outlive the program's main when it stays resident
  // (31h); released when its block is freed (49h).
  void keep_alive(std::shared_ptr<void> state);
  // How many entries of the host folder behind a DOS directory (a search
  // pattern's) DOS cannot show, their names not fitting 8.3; nothing when
  // the directory cannot be found.
  std::optional<int> unshown_host_entries(const std::string& pattern);
  // The same for the folder of the search whose record (4Eh/4Fh) is at
  // `record`, as it was when the search listed it; nothing when the
  // record names no search.
  std::optional<int> unshown_in_search(FarPtr record);
  // Whether two DOS paths lead to one host file (the same device and
  // inode: also through two drive letters on one folder); nothing unless
  // both name existing files.
  std::optional<bool> same_host_file(const std::string& a, const std::string& b);

  // Made by DOS at exec.
  Process(DosKernel& kernel, uint16_t psp, std::string name, std::string tail);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

 private:
  friend class DosKernel;
  DosKernel& kernel_;
  uint16_t psp_;
  std::string name_;
  std::string tail_;
  std::vector<std::string> args_;
  uint16_t next_native_ = 0;
  bool running_ = false;  // its main is on the host's stack
  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace pc::dos
