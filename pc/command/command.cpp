#include "pc/command/command.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/runtime.h"

namespace pc::command {

namespace {

using runtime::Runtime;

constexpr uint16_t KEY_ESCAPE = 0x011B;
constexpr uint8_t LINE_BYTES = 128;
constexpr uint16_t TYPE_CHUNK = 256;
constexpr uint16_t SCRATCH_BYTES = TYPE_CHUNK;
static_assert(runtime::FIND_RECORD_BYTES <= SCRATCH_BYTES);
constexpr uint16_t ERROR_FAIL_I24 = 83;
constexpr uint8_t CRITICAL_ABORT = 2, CRITICAL_FAIL = 3;

// Thrown by the prompt's own Ctrl-C and critical-error handlers to end the
// built-in command that is running (DOS would end the prompt itself);
// caught by run_line, which gives the prompt back.
struct CommandCancelled {};

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The words of a command's arguments; switches (/W) are collected apart,
// upper-cased without their slash.
struct Arguments {
  std::vector<std::string> words;
  std::string switches;
};
Arguments split_arguments(const std::string& args) {
  Arguments out;
  std::string word;
  const auto end_word = [&] {
    if (!word.empty()) out.words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const char c = args[i];
    if (c == ' ' || c == '\t') {
      end_word();
    } else if (c == '/' && i + 1 < args.size()) {
      end_word();
      out.switches += char(std::toupper(static_cast<unsigned char>(args[++i])));
    } else {
      word += c;
    }
  }
  end_word();
  return out;
}

// The drive and directory part of a path, up to its last \\, / or colon.
std::string folder_part(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? std::string{} : path.substr(0, cut + 1);
}

std::string name_part(const std::string& path) { return path.substr(folder_part(path).size()); }

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':')
    return folder + name;
  return folder + "\\" + name;
}

constexpr int PAGE_LINES = 23;
constexpr int WIDE_COLUMNS = 5;

class Shell {
 public:
  explicit Shell(dos::Process& process) : process_(process), cpu_(process.machine().cpu()), rt_(cpu_) {}

  void install_handlers();
  int run_line(const std::string& text);
  int interactive();

 private:
  int run_builtin_or_program(const std::string& line);
  using Builtin = int (Shell::*)(const std::string& args);
  struct BuiltinEntry {
    const char* name;
    Builtin run;
    const char* help;  // none for another name of the same command
  };
  static const BuiltinEntry BUILTINS[];
  int dir(const std::string& args);
  int cd(const std::string& args);
  int del(const std::string& args);
  int type(const std::string& args);
  int cls(const std::string& args);
  int ver(const std::string& args);
  int exit(const std::string& args);
  int keys(const std::string& args);
  int ren(const std::string& args);
  int copy(const std::string& args);
  int help(const std::string& args);
  int md(const std::string& args);
  int rd(const std::string& args);
  void put_text(FarPtr at, const std::string& text);
  bool path_call(uint8_t function, const std::string& path);
  int change_drive(char letter);
  std::vector<runtime::FindEntry> matching(const std::string& pattern, unsigned attributes);
  int delete_matching(const std::string& pattern);
  int copy_file(const std::string& from, const std::string& to);
  void dir_line(const std::string& text, bool paged);
  void say_unshown(const std::string& pattern);
  int start(const std::string& name, const std::string& tail);
  std::string prompt();
  uint16_t bios_key();
  FarPtr scratch();
  void close_open_file();
  // True when the last DOS call failed because a critical error was
  // answered with Fail: DOS's handler has said why, so the command says no
  // more (no "File not found" for a drive that is not ready).
  bool failed_by_answer() const { return rt_.dos_error() == ERROR_FAIL_I24; }

  dos::Process& process_;
  Cpu& cpu_;
  Runtime rt_;
  bool leaving_ = false;
  FarPtr dos_critical_handler_;
  bool quiet_ = false;         // critical errors are failed without asking
  uint16_t scratch_ = 0;       // a buffer for TYPE and DIR, kept for the run
  int open_file_ = -1;         // the file TYPE or COPY has open
  int open_target_ = -1;       // the file COPY writes
  int lines_shown_ = 0;        // by DIR /P since its last pause
};

// A built-in ended by Ctrl-C or by Abort leaves the stack where the
// interrupted DOS call had it: the registers go back to what they were
// when the line started, and the file it had open is closed.
int Shell::run_line(const std::string& text) {
  const Registers saved = cpu_.regs;
  try {
    return run_builtin_or_program(text);
  } catch (const CommandCancelled&) {
    cpu_.regs = saved;
    quiet_ = false;
    close_open_file();
    return 1;
  }
}

void Shell::close_open_file() {
  if (open_file_ >= 0) rt_.close(open_file_);
  if (open_target_ >= 0) rt_.close(open_target_);
  open_file_ = open_target_ = -1;
}

FarPtr Shell::scratch() {
  if (!scratch_) scratch_ = rt_.near_alloc(SCRATCH_BYTES);
  return FarPtr{scratch_, process_.psp()};
}

const Shell::BuiltinEntry Shell::BUILTINS[] = {
    {"CD", &Shell::cd, "CD [path]         shows or changes the current directory"},
    {"CHDIR", &Shell::cd, nullptr},
    {"CLS", &Shell::cls, "CLS               clears the screen"},
    {"COPY", &Shell::copy, "COPY from to      copies files (from may have * and ?)"},
    {"DEL", &Shell::del, "DEL name          deletes files (name may have * and ?)"},
    {"DIR", &Shell::dir, "DIR [name] [/W] [/P]  lists files, /W wide, /P a page at a time"},
    {"ERASE", &Shell::del, nullptr},
    {"EXIT", &Shell::exit, "EXIT              ends the prompt"},
    {"HELP", &Shell::help, "HELP              lists these commands"},
    {"MD", &Shell::md, "MD path           makes a directory"},
    {"MKDIR", &Shell::md, nullptr},
    {"RD", &Shell::rd, "RD path           removes an empty directory"},
    {"RMDIR", &Shell::rd, nullptr},
    {"KEYS", &Shell::keys, "KEYS              shows the key word of each key, Esc twice ends"},
    {"REN", &Shell::ren, "REN old new       renames a file"},
    {"RENAME", &Shell::ren, nullptr},
    {"TYPE", &Shell::type, "TYPE name         shows a text file"},
    {"VER", &Shell::ver, "VER               shows the DOS version"},
};

int Shell::run_builtin_or_program(const std::string& text) {
  const std::string line = trim(text);
  if (line.empty()) return 0;
  if (line.size() == 2 && line[1] == ':') return change_drive(line[0]);
  const size_t end = line.find_first_of(" \t/");
  const std::string word = upper(line.substr(0, end));
  const std::string rest = end == std::string::npos ? std::string{} : line.substr(end);
  for (const auto& b : BUILTINS)
    if (word == b.name) return (this->*b.run)(trim(rest));
  return start(word, rest);
}

// The prompt never asks about a drive: a drive that is not ready shows as
// "A:>" without its directory.
std::string Shell::prompt() {
  quiet_ = true;
  const auto cwd = rt_.getcwd(LINE_BYTES);
  quiet_ = false;
  return (cwd ? *cwd : std::string(1, char('A' + rt_.get_drive())) + ":") + ">";
}

// Ctrl-C in a built-in or at the prompt ends that command (the line being
// typed is dropped); a program started from here is ended by it. A
// critical error is asked about by DOS's own handler, to which the prompt's
// chains; Abort in a built-in ends that command, not the prompt.
void Shell::install_handlers() {
  const uint16_t own = process_.psp();
  auto own_is_running = [own](Cpu& c) {
    c.regs.set_ah(0x62);
    c.int_call(0x21);
    return c.regs.bx == own;
  };
  const FarPtr on_break = process_.add_native("Ctrl-C", [own_is_running](Cpu& c) {
    const Registers entry = c.regs;
    if (own_is_running(c)) throw CommandCancelled{};
    c.regs = entry;
    c.regs.set_carry(true);
    return NativeReturn::Retf;
  });
  dos_critical_handler_ = cpu_.vector(0x24);
  const FarPtr on_critical = process_.add_native("critical error", [this, own_is_running](Cpu& c) {
    const Registers entry = c.regs;
    if (quiet_) {
      c.regs.set_al(CRITICAL_FAIL);
      return NativeReturn::Iret;
    }
    // As INT would: the flags, then the far call; DOS's handler IRETs.
    c.push16(c.regs.flags);
    c.far_call(dos_critical_handler_);
    const uint8_t answer = c.regs.al();
    if (answer == CRITICAL_ABORT && own_is_running(c)) throw CommandCancelled{};
    c.regs = entry;
    c.regs.set_al(answer);
    return NativeReturn::Iret;
  });
  for (const auto& [number, handler] : {std::pair{0x23, on_break}, std::pair{0x24, on_critical}}) {
    cpu_.regs.ax = uint16_t(0x2500 | number);
    cpu_.regs.ds = handler.segment;
    cpu_.regs.dx = handler.offset;
    cpu_.int_call(0x21);
  }
}

int Shell::interactive() {
  const uint16_t buffer = rt_.near_alloc(LINE_BYTES + 2);
  Memory& m = cpu_.memory();
  const FarPtr at{buffer, process_.psp()};
  while (!leaving_) {
    rt_.print("\n" + prompt());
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
    rt_.print("\n");
    run_line(line);
  }
  return 0;
}

int Shell::change_drive(char letter) {
  const int wanted = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  rt_.set_drive(wanted);
  if (rt_.get_drive() != wanted) {
    rt_.print("Invalid drive specification\n");
    return 1;
  }
  return 0;
}

int Shell::dir(const std::string& text) {
  const Arguments args = split_arguments(text);
  const bool wide = args.switches.find('W') != std::string::npos;
  const bool paged = args.switches.find('P') != std::string::npos;
  lines_shown_ = 0;
  std::string pattern = args.words.empty() ? std::string("*.*") : args.words[0];
  unsigned attributes = 0;
  const int looked = has_wildcard(pattern) ? -1 : rt_.get_attributes(pattern, attributes);
  if (looked != 0 && !has_wildcard(pattern) && failed_by_answer()) return 1;
  if (looked == 0 && (attributes & runtime::ATTR_DIRECTORY))
    pattern += (pattern.back() == '\\' || pattern.back() == '/') ? "*.*" : "\\*.*";
  else if (pattern.size() == 2 && pattern[1] == ':')
    pattern += "*.*";
  quiet_ = true;
  const auto cwd = rt_.getcwd(LINE_BYTES);
  quiet_ = false;
  const std::string folder = folder_part(pattern);
  const std::string shown = folder.empty() ? cwd.value_or("") : upper(folder);
  const char drive = cwd ? (*cwd)[0] : 'C';
  dir_line(std::string(" Volume in drive ") +
               (shown.size() > 1 && shown[1] == ':' ? shown[0] : drive) + " has no label\n",
           paged);
  dir_line(" Directory of  " + shown + "\n\n", paged);

  const FarPtr at = scratch();
  int files = 0;
  std::string row;
  int r = rt_.find_first(pattern, runtime::ATTR_DIRECTORY, at);
  if (r != 0 && failed_by_answer()) return 1;
  for (; r == 0; r = rt_.find_next(at)) {
    const runtime::FindEntry e = runtime::read_find_record(cpu_.memory(), at);
    const size_t dot = e.name.find('.');
    const bool special = e.name == "." || e.name == "..";
    const std::string base = special ? e.name : e.name.substr(0, dot);
    const std::string ext = special || dot == std::string::npos ? "" : e.name.substr(dot + 1);
    ++files;
    char line[80];
    if (wide) {
      std::snprintf(line, sizeof line, "%-8s %-3s     ", base.c_str(), ext.c_str());
      row += line;
      if (files % WIDE_COLUMNS == 0) {
        dir_line(trim(row) + "\n", paged);
        row.clear();
      }
      continue;
    }
    char size[16];
    if (e.attribute & runtime::ATTR_DIRECTORY)
      std::snprintf(size, sizeof size, "%-9s", "<DIR>");
    else
      std::snprintf(size, sizeof size, "%9u", unsigned(e.size));
    const int hour = e.time >> 11;
    std::snprintf(line, sizeof line, "%-8s %-3s %s %2d-%02d-%02d  %2d:%02d%c\n", base.c_str(),
                  ext.c_str(), size, (e.date >> 5) & 15, e.date & 31, (80 + (e.date >> 9)) % 100,
                  hour % 12 == 0 ? 12 : hour % 12, (e.time >> 5) & 63, hour < 12 ? 'a' : 'p');
    dir_line(line, paged);
  }
  if (!row.empty()) dir_line(trim(row) + "\n", paged);
  if (files == 0) {
    rt_.print("File not found\n");
    say_unshown(pattern);
    return 1;
  }
  cpu_.regs.ax = 0x3600;
  cpu_.regs.dx = 0;
  cpu_.int_call(0x21);
  const uint64_t free = uint64_t(cpu_.regs.ax) * cpu_.regs.bx * cpu_.regs.cx;
  char tail[64];
  std::snprintf(tail, sizeof tail, "%9d File(s) %9llu bytes free\n", files,
                static_cast<unsigned long long>(free));
  dir_line(tail, paged);
  say_unshown(pattern);
  return 0;
}

// Host names that do not fit 8.3 are not silently invisible: DIR ends
// with how many of the folder's entries it could not show.
void Shell::say_unshown(const std::string& pattern) {
  quiet_ = true;
  const auto unshown = process_.unshown_host_entries(pattern);
  quiet_ = false;
  if (!unshown || *unshown == 0) return;
  char line[96];
  std::snprintf(line, sizeof line, "%9d host name(s) not shown: they do not fit 8.3\n", *unshown);
  rt_.print(line);
}

// One line (or more) of DIR; with /P a pause after each screenful.
void Shell::dir_line(const std::string& text, bool paged) {
  for (char c : text) {
    if (c != '\n' || !paged) continue;
    if (++lines_shown_ < PAGE_LINES) continue;
    rt_.print(text);
    rt_.print("Strike a key when ready . . . ");
    bios_key();
    rt_.print("\n");
    lines_shown_ = 0;
    return;
  }
  rt_.print(text);
}

int Shell::cd(const std::string& args) {
  if (args.empty()) {
    rt_.print(prompt().substr(0, prompt().size() - 1) + "\n");
    return 0;
  }
  if (rt_.chdir(args) != 0) {
    if (!failed_by_answer()) rt_.print("Invalid directory\n");
    return 1;
  }
  return 0;
}

int Shell::del(const std::string& args) {
  if (args.empty()) {
    rt_.print("Required parameter missing\n");
    return 1;
  }
  if (has_wildcard(args)) return delete_matching(args);
  if (rt_.unlink(args) == 0) return 0;
  if (!failed_by_answer())
    rt_.print(rt_.error_number() == EACCES ? "Access denied\n" : "File not found\n");
  return 1;
}

// The files (not directories) that a pattern names, in directory order.
std::vector<runtime::FindEntry> Shell::matching(const std::string& pattern, unsigned attributes) {
  std::vector<runtime::FindEntry> found;
  const FarPtr at = scratch();
  for (int r = rt_.find_first(pattern, attributes, at); r == 0; r = rt_.find_next(at)) {
    runtime::FindEntry e = runtime::read_find_record(cpu_.memory(), at);
    if (!(e.attribute & runtime::ATTR_DIRECTORY)) found.push_back(std::move(e));
  }
  return found;
}

// DEL with * or ?: every matching file but the read-only ones, then how
// many went. "*.*" asks first.
int Shell::delete_matching(const std::string& pattern) {
  if (name_part(pattern) == "*.*") {
    rt_.print("Are you sure (Y/N)?");
    const char answer = char(std::toupper(bios_key() & 0xFF));
    rt_.print(std::string(1, answer) + "\n");
    if (answer != 'Y') return 0;
  }
  const std::vector<runtime::FindEntry> files = matching(pattern, 0);
  if (files.empty()) {
    if (!failed_by_answer()) rt_.print("File not found\n");
    return 1;
  }
  const std::string folder = folder_part(pattern);
  int deleted = 0, refused = 0;
  for (const runtime::FindEntry& e : files) {
    if (rt_.unlink(joined(folder, e.name)) == 0) {
      ++deleted;
    } else {
      ++refused;
      rt_.print("Access denied - " + e.name + "\n");
    }
  }
  rt_.print(std::to_string(deleted) + " file(s) deleted\n");
  return refused == 0 ? 0 : 1;
}

// REN old new: new is a name alone, in old's directory.
int Shell::ren(const std::string& text) {
  const Arguments args = split_arguments(text);
  if (args.words.size() != 2 || !folder_part(args.words[1]).empty()) {
    rt_.print("Invalid number of parameters\n");
    return 1;
  }
  const FarPtr from = scratch();
  const FarPtr to = from.plus(LINE_BYTES);
  const std::string target = joined(folder_part(args.words[0]), args.words[1]);
  put_text(from, args.words[0]);
  put_text(to, target);
  cpu_.regs.ax = 0x5600;
  cpu_.regs.ds = from.segment;
  cpu_.regs.dx = from.offset;
  cpu_.regs.es = to.segment;
  cpu_.regs.di = to.offset;
  cpu_.int_call(0x21);
  if (!cpu_.regs.carry()) return 0;
  if (!failed_by_answer()) rt_.print("Duplicate file name or File not found\n");
  return 1;
}

// COPY from [to]: from may name several files (* and ?); to is a directory,
// a file name (several sources are joined into it) or, left out, the
// current directory.
int Shell::copy(const std::string& text) {
  const Arguments args = split_arguments(text);
  if (args.words.empty() || args.words.size() > 2) {
    rt_.print(args.words.empty() ? "Required parameter missing\n" : "Too many parameters\n");
    return 1;
  }
  const std::string& from = args.words[0];
  std::string to = args.words.size() == 2 ? args.words[1] : std::string{};
  unsigned attributes = 0;
  const bool into_folder = to.empty() || to.back() == ':' || to.back() == '\\' ||
                           (rt_.get_attributes(to, attributes) == 0 &&
                            (attributes & runtime::ATTR_DIRECTORY));
  std::vector<std::string> names;
  if (has_wildcard(from)) {
    for (const runtime::FindEntry& e : matching(from, 0)) names.push_back(e.name);
  } else {
    names.push_back(name_part(from));
  }
  if (names.empty()) {
    if (!failed_by_answer()) rt_.print("File not found - " + upper(from) + "\n");
    return 1;
  }
  int copied = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string source = joined(folder_part(from), names[i]);
    const std::string target = into_folder ? joined(to, names[i]) : to;
    if (has_wildcard(from)) rt_.print(upper(source) + "\n");
    if (upper(source) == upper(target) || (into_folder && to.empty() && folder_part(from).empty())) {
      rt_.print("File cannot be copied onto itself\n");
      break;
    }
    const int r = copy_file(source, into_folder || i == 0 ? target : std::string{});
    if (r < 0) break;
    ++copied;
  }
  close_open_file();
  rt_.print("        " + std::to_string(copied) + " File(s) copied\n");
  return copied == int(names.size()) ? 0 : 1;
}

// Copies one file to `to`, or appends it to the target still open when
// `to` is empty. 0, or -1 after saying why.
int Shell::copy_file(const std::string& from, const std::string& to) {
  open_file_ = rt_.open(from, runtime::OPEN_RDONLY | runtime::OPEN_BINARY);
  if (open_file_ < 0) {
    if (!failed_by_answer()) rt_.print("File not found - " + upper(from) + "\n");
    close_open_file();
    return -1;
  }
  if (!to.empty()) {
    if (open_target_ >= 0) rt_.close(open_target_);
    open_target_ = rt_.creat(to, runtime::PERM_READ | runtime::PERM_WRITE, runtime::OPEN_BINARY);
    if (open_target_ < 0) {
      if (!failed_by_answer()) rt_.print("Access denied - " + upper(to) + "\n");
      close_open_file();
      return -1;
    }
  }
  const FarPtr at = scratch();
  for (int n; (n = rt_.read(open_file_, at, TYPE_CHUNK)) > 0;) {
    if (rt_.write(open_target_, at, uint16_t(n)) != n) {
      if (!failed_by_answer()) rt_.print("Insufficient disk space\n");
      close_open_file();
      return -1;
    }
  }
  rt_.close(open_file_);
  open_file_ = -1;
  return 0;
}

// A path as DOS takes it: NUL-terminated, cut to a line's length.
void Shell::put_text(FarPtr at, const std::string& text) {
  const std::string cut = text.substr(0, LINE_BYTES - 1);
  cpu_.memory().write_string(at.linear(), cut);
  cpu_.memory().write8(at.plus(uint16_t(cut.size())), 0);
}

// A DOS function that takes a path in DS:DX; true when it succeeded.
bool Shell::path_call(uint8_t function, const std::string& path) {
  const FarPtr at = scratch();
  put_text(at, path);
  cpu_.regs.ax = uint16_t(function << 8);
  cpu_.regs.ds = at.segment;
  cpu_.regs.dx = at.offset;
  cpu_.int_call(0x21);
  return !cpu_.regs.carry();
}

int Shell::md(const std::string& args) {
  if (args.empty()) {
    rt_.print("Required parameter missing\n");
    return 1;
  }
  if (path_call(0x39, args)) return 0;
  if (!failed_by_answer()) rt_.print("Unable to create directory\n");
  return 1;
}

int Shell::rd(const std::string& args) {
  if (args.empty()) {
    rt_.print("Required parameter missing\n");
    return 1;
  }
  if (path_call(0x3A, args)) return 0;
  if (!failed_by_answer()) rt_.print("Invalid path, not directory,\nor directory not empty\n");
  return 1;
}

int Shell::help(const std::string&) {
  std::string text = "Commands of the prompt (any other name runs that program):\n";
  for (const auto& b : BUILTINS)
    if (b.help) text += std::string("  ") + b.help + "\n";
  rt_.print(text);
  return 0;
}

// Shows a file; a device such as CON is read until its end (Ctrl-Z).
int Shell::type(const std::string& args) {
  open_file_ = rt_.open(args, runtime::OPEN_RDONLY | runtime::OPEN_TEXT);
  if (open_file_ < 0) {
    if (!failed_by_answer()) rt_.print("File not found - " + upper(args) + "\n");
    return 1;
  }
  const FarPtr at = scratch();
  for (int n; (n = rt_.read(open_file_, at, TYPE_CHUNK)) > 0;) rt_.write(1, at, uint16_t(n));
  close_open_file();
  return 0;
}

int Shell::cls(const std::string&) {
  cpu_.regs.ax = 0x0F00;
  cpu_.int_call(0x10);
  cpu_.regs.ax = cpu_.regs.al();
  cpu_.int_call(0x10);
  return 0;
}

int Shell::ver(const std::string&) {
  rt_.print("\nMS-DOS Version 3.30\n");
  return 0;
}

int Shell::exit(const std::string&) {
  leaving_ = true;
  return 0;
}

uint16_t Shell::bios_key() {
  cpu_.regs.ax = 0;
  cpu_.int_call(0x16);
  return cpu_.regs.ax;
}

int Shell::keys(const std::string&) {
  rt_.print("Press keys; Esc twice ends.\n");
  bool escape_before = false;
  for (;;) {
    const uint16_t key = bios_key();
    char line[8];
    std::snprintf(line, sizeof line, "%04X\n", key);
    rt_.print(line);
    if (key == KEY_ESCAPE && escape_before) return 0;
    escape_before = key == KEY_ESCAPE;
  }
}

// Runs a registered program through exec (4Bh) with the rest of the line as
// its command tail, and gives its exit code (4Dh).
int Shell::start(const std::string& name, const std::string& tail) {
  Memory& m = cpu_.memory();
  const uint16_t psp = process_.psp();
  const uint16_t block = rt_.near_alloc(14 + LINE_BYTES + LINE_BYTES);
  const FarPtr params{block, psp};
  const FarPtr tail_at = params.plus(14);
  const FarPtr name_at = tail_at.plus(LINE_BYTES);
  const std::string text = tail.substr(0, LINE_BYTES - 2);
  m.fill(params.linear(), 14, 0);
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
    rt_.print("Bad command or file name\n");
    return 1;
  }
  cpu_.regs.ax = 0x4D00;
  cpu_.int_call(0x21);
  return cpu_.regs.al();
}

}  // namespace

int command_main(dos::Process& process) {
  Shell shell(process);
  shell.install_handlers();
  const std::string& tail = process.command_tail();
  const std::string options = trim(tail);
  if (options.size() >= 2 && options[0] == '/' && std::toupper(options[1]) == 'C')
    return shell.run_line(options.substr(2));
  return shell.interactive();
}

}  // namespace pc::command
