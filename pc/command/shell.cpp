// SPDX-License-Identifier: MIT
#include "pc/command/shell.h"

#include <algorithm>

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"

namespace pc::command {

namespace {

// The exec parameter block (4Bh): environment, command tail, two FCBs.
constexpr uint16_t EXEC_BLOCK_BYTES = 14;

}  // namespace

Shell::Shell(dos::Process& process) : process_(process), cpu_(process.machine().cpu()), rt_(cpu_) {}

// A built-in ended by Ctrl-C or by Abort leaves the stack where the
// interrupted DOS call had it: the registers go back to what they were
// when the line started. Whatever a command leaves open is closed when it
// ends.
int Shell::run_line(const std::string& text) {
  const Registers saved = cpu_.regs;
  answered_fail_ = false;
  int status = 1;
  try {
    status = run_builtin_or_program(text);
  } catch (const CommandCancelled&) {
    cpu_.regs = saved;
    quiet_ = false;
  }
  // The files being made are given up first, while they are open: DOS
  // then leaves their names as they were.
  delete_unfinished();
  close_open_files();
  return status;
}

int Shell::interactive() {
  const uint16_t buffer = rt_.near_alloc(LINE_BYTES + 2);
  Memory& m = cpu_.memory();
  const FarPtr at{buffer, process_.psp()};
  while (!leaving_) {
    print("\n" + prompt());
    m.write8(at, LINE_BYTES);
    cpu_.regs.ax = 0x0A00;
    cpu_.regs.ds = at.segment;
    cpu_.regs.dx = at.offset;
    std::string line;
    try {
      cpu_.int_call(0x21);
      line = m.read_string(at.plus(2).linear(), m.read8(at.plus(1)));
    } catch (const CommandCancelled&) {
      continue;  // Ctrl-C while the line was typed: a new prompt
    }
    print("\n");
    run_line(line);
  }
  return 0;
}

int Shell::run_builtin_or_program(const std::string& text) {
  const std::string line = trim(text);
  if (line.empty()) return 0;
  if (line.size() == 2 && line[1] == ':') return builtins::change_drive(*this, line[0]);
  const size_t end = line.find_first_of(" \t/");
  const std::string word = upper(line.substr(0, end));
  const std::string rest = end == std::string::npos ? std::string{} : line.substr(end);
  if (const Builtin* b = find_builtin(word)) return b->run(*this, trim(rest));
  return start(word, rest);
}

// Runs a registered program through exec (4Bh) with the rest of the line as
// its command tail, and gives its exit code (4Dh).
int Shell::start(const std::string& name, const std::string& tail) {
  Memory& m = cpu_.memory();
  const uint16_t psp = process_.psp();
  const uint16_t block = rt_.near_alloc(EXEC_BLOCK_BYTES + LINE_BYTES + LINE_BYTES);
  const FarPtr params{block, psp};
  const FarPtr tail_at = params.plus(EXEC_BLOCK_BYTES);
  const FarPtr name_at = tail_at.plus(LINE_BYTES);
  const std::string text = tail.substr(0, LINE_BYTES - 2);
  m.fill(params.linear(), EXEC_BLOCK_BYTES, 0);
  m.write_far(params.plus(2), tail_at);
  m.write8(tail_at, uint8_t(text.size()));
  m.write_string(tail_at.plus(1).linear(), text + '\r');
  m.write_string(name_at.linear(), name.substr(0, LINE_BYTES - 1));
  cpu_.regs.ax = 0x4B00;
  cpu_.regs.ds = psp;
  cpu_.regs.dx = name_at.offset;
  cpu_.regs.es = psp;
  cpu_.regs.bx = params.offset;
  cpu_.int_call(0x21);
  const bool failed = cpu_.regs.carry();
  rt_.near_free(block);
  if (failed) {
    print("Bad command or file name\n");
    return 1;
  }
  cpu_.regs.ax = 0x4D00;
  cpu_.int_call(0x21);
  return cpu_.regs.al();
}

// The prompt never asks about a drive: a drive that is not ready shows as
// "A:>" without its directory.
std::string Shell::prompt() { return current_directory() + ">"; }

std::string Shell::current_directory() {
  const auto cwd = quietly([&] { return rt_.getcwd(LINE_BYTES); });
  return cwd ? *cwd : std::string(1, char('A' + rt_.get_drive())) + ":";
}

FarPtr Shell::scratch() {
  if (!scratch_) scratch_ = rt_.near_alloc(SCRATCH_BYTES);
  return FarPtr{scratch_, process_.psp()};
}

uint16_t Shell::bios_key() {
  cpu_.regs.ax = 0;
  cpu_.int_call(0x16);
  return cpu_.regs.ax;
}

int Shell::open(const std::string& path, unsigned flags) {
  const int handle = rt_.open(path, flags);
  if (handle >= 0) open_files_.push_back(handle);
  return handle;
}

int Shell::creat(const std::string& path, unsigned mode) {
  const int handle = rt_.creat(path, runtime::PERM_READ | runtime::PERM_WRITE, mode);
  if (handle >= 0) open_files_.push_back(handle);
  return handle;
}

void Shell::close(int handle) {
  const auto at = std::find(open_files_.begin(), open_files_.end(), handle);
  if (at == open_files_.end()) return;
  open_files_.erase(at);
  rt_.close(handle);
}

void Shell::made(const std::string& path) {
  const auto at = std::find(unfinished_.begin(), unfinished_.end(), path);
  if (at != unfinished_.end()) unfinished_.erase(at);
}

void Shell::delete_unfinished() {
  for (const std::string& path : unfinished_) rt_.unlink(path);
  unfinished_.clear();
}

void Shell::close_open_files() {
  for (const int handle : open_files_) rt_.close(handle);
  open_files_.clear();
}

}  // namespace pc::command
