// SPDX-License-Identifier: MIT
#pragma once
// The prompt's state across its lines, and the services its built-in
// commands share: the run-time, a scratch buffer in the prompt's own
// segment, the files a command has open (closed when Ctrl-C or Abort ends
// the command) and the quiet mode in which critical errors are failed
// without asking.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cpu.h"
#include "pc/runtime/runtime.h"

namespace pc::dos {
class Process;
}

namespace pc::command {

// The longest line, and the longest path handed to DOS with its NUL.
constexpr uint8_t LINE_BYTES = 128;
// The scratch buffer: a directory-search record, two paths, or a chunk of
// a file on its way.
constexpr uint16_t SCRATCH_BYTES = 2 * LINE_BYTES;
static_assert(runtime::FIND_RECORD_BYTES <= SCRATCH_BYTES);

// Thrown by the prompt's own Ctrl-C and critical-error handlers to end the
// built-in command that is running (DOS would end the prompt itself);
// caught by run_line, which gives the prompt back.
struct CommandCancelled {};

class Shell {
 public:
  explicit Shell(dos::Process& process);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Chains the prompt's Ctrl-C and critical-error handlers into DOS.
  void install_handlers();
  // One line: a built-in, "X:" or a program. Its exit code.
  int run_line(const std::string& text);
  // Reads and runs lines until EXIT.
  int interactive();

  dos::Process& process() { return process_; }
  Cpu& cpu() { return cpu_; }
  runtime::Runtime& rt() { return rt_; }
  void print(std::string_view text) { rt_.print(text); }
  FarPtr scratch();
  // The next key from the BIOS (int 16h, 00h).
  uint16_t bios_key();
  // True when a critical error in the running command was answered with
  // Fail (the call failed): DOS's handler has said why, so the command says
  // no more (no "File not found" for a drive that is not ready). Commands
  // stop at such a failure; errors failed quietly do not count.
  bool failed_by_answer() const { return answered_fail_; }
  // "C:\WORK", or "C:" alone when the drive cannot be read (never asks).
  std::string current_directory();
  // Runs `step` with every critical error failed without asking.
  template <class Step>
  auto quietly(Step&& step) {
    struct Quiet {
      bool& flag;
      explicit Quiet(bool& f) : flag(f) { flag = true; }
      ~Quiet() { flag = false; }
    } quiet(quiet_);
    return step();
  }
  // Files opened through these are closed if the command is cancelled.
  int open(const std::string& path, unsigned flags);
  int creat(const std::string& path, unsigned mode);
  void close(int handle);
  // A file being made: deleted if the command is cancelled before it is
  // finished, so that Ctrl-C leaves no part-made file behind.
  void making(const std::string& path) { unfinished_.push_back(path); }
  void made(const std::string& path);
  void leave() { leaving_ = true; }

 private:
  int run_builtin_or_program(const std::string& line);
  int start(const std::string& name, const std::string& tail);
  void close_open_files();
  void delete_unfinished();
  std::string prompt();

  dos::Process& process_;
  Cpu& cpu_;
  runtime::Runtime rt_;
  bool leaving_ = false;
  FarPtr dos_critical_handler_;
  bool quiet_ = false;
  bool answered_fail_ = false;
  uint16_t scratch_ = 0;         // allocated on first use, kept for the run
  std::vector<int> open_files_;  // by the command that is running
  std::vector<std::string> unfinished_;
};

}  // namespace pc::command
