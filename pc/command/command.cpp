#include "pc/command/command.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/runtime.h"

namespace pc::command {

namespace {

using runtime::Runtime;

constexpr uint16_t KEY_ESCAPE = 0x011B;
constexpr uint8_t LINE_BYTES = 128;
constexpr uint16_t TYPE_CHUNK = 256;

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

class Shell {
 public:
  explicit Shell(dos::Process& process) : process_(process), cpu_(process.machine().cpu()), rt_(cpu_) {}

  int run_line(const std::string& text);
  int interactive();

 private:
  using Builtin = int (Shell::*)(const std::string& args);
  int dir(const std::string& args);
  int cd(const std::string& args);
  int del(const std::string& args);
  int type(const std::string& args);
  int cls(const std::string& args);
  int ver(const std::string& args);
  int exit(const std::string& args);
  int keys(const std::string& args);
  int change_drive(char letter);
  int start(const std::string& name, const std::string& tail);
  std::string prompt();
  uint16_t bios_key();
  void install_break_handler();

  dos::Process& process_;
  Cpu& cpu_;
  Runtime rt_;
  bool leaving_ = false;
};

int Shell::run_line(const std::string& text) {
  const std::string line = trim(text);
  if (line.empty()) return 0;
  if (line.size() == 2 && line[1] == ':') return change_drive(line[0]);
  const size_t end = line.find_first_of(" \t/");
  const std::string word = upper(line.substr(0, end));
  const std::string rest = end == std::string::npos ? std::string{} : line.substr(end);
  static const struct {
    const char* name;
    Builtin run;
  } builtins[] = {{"DIR", &Shell::dir},   {"CD", &Shell::cd},     {"CHDIR", &Shell::cd},
                  {"DEL", &Shell::del},   {"ERASE", &Shell::del}, {"TYPE", &Shell::type},
                  {"CLS", &Shell::cls},   {"VER", &Shell::ver},   {"EXIT", &Shell::exit},
                  {"KEYS", &Shell::keys}};
  for (const auto& b : builtins)
    if (word == b.name) return (this->*b.run)(trim(rest));
  return start(word, rest);
}

std::string Shell::prompt() {
  const auto cwd = rt_.getcwd(LINE_BYTES);
  return (cwd ? *cwd : std::string(1, char('A' + rt_.get_drive())) + ":") + ">";
}

// Ctrl-C at the prompt only clears the line (DOS runs 0Ah again); a
// program started from here is ended by it.
void Shell::install_break_handler() {
  const uint16_t own = process_.psp();
  const FarPtr handler = process_.add_native("Ctrl-C", [own](Cpu& c) {
    c.regs.set_ah(0x62);
    c.int_call(0x21);
    if (c.regs.bx == own) return NativeReturn::Iret;
    c.regs.set_carry(true);
    return NativeReturn::Retf;
  });
  cpu_.regs.ax = 0x2523;
  cpu_.regs.ds = handler.segment;
  cpu_.regs.dx = handler.offset;
  cpu_.int_call(0x21);
}

int Shell::interactive() {
  install_break_handler();
  const uint16_t buffer = rt_.near_alloc(LINE_BYTES + 2);
  Memory& m = cpu_.memory();
  const FarPtr at{buffer, process_.psp()};
  while (!leaving_) {
    rt_.print("\n" + prompt());
    m.write8(at, LINE_BYTES);
    cpu_.regs.ax = 0x0A00;
    cpu_.regs.ds = at.segment;
    cpu_.regs.dx = at.offset;
    cpu_.int_call(0x21);
    const std::string line = m.read_string(at.plus(2).linear(), m.read8(at.plus(1)));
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

int Shell::dir(const std::string& args) {
  std::string pattern = args.empty() ? std::string("*.*") : args;
  unsigned attributes = 0;
  if (!has_wildcard(pattern) && rt_.get_attributes(pattern, attributes) == 0 &&
      (attributes & runtime::ATTR_DIRECTORY))
    pattern += (pattern.back() == '\\' || pattern.back() == '/') ? "*.*" : "\\*.*";
  else if (pattern.size() == 2 && pattern[1] == ':')
    pattern += "*.*";
  const auto cwd = rt_.getcwd(LINE_BYTES);
  const size_t cut = pattern.find_last_of("\\/:");
  const std::string shown =
      cut == std::string::npos ? cwd.value_or("") : upper(pattern.substr(0, cut + 1));
  const char drive = cwd ? (*cwd)[0] : 'C';
  rt_.print(std::string(" Volume in drive ") +
            (shown.size() > 1 && shown[1] == ':' ? shown[0] : drive) + " has no label\n");
  rt_.print(" Directory of  " + shown + "\n\n");

  const uint16_t record = rt_.near_alloc(runtime::FIND_RECORD_BYTES);
  const FarPtr at{record, process_.psp()};
  int files = 0;
  for (int r = rt_.find_first(pattern, runtime::ATTR_DIRECTORY, at); r == 0; r = rt_.find_next(at)) {
    const runtime::FindEntry e = runtime::read_find_record(cpu_.memory(), at);
    const size_t dot = e.name.find('.');
    const bool special = e.name == "." || e.name == "..";
    const std::string base = special ? e.name : e.name.substr(0, dot);
    const std::string ext = special || dot == std::string::npos ? "" : e.name.substr(dot + 1);
    char size[16];
    if (e.attribute & runtime::ATTR_DIRECTORY)
      std::snprintf(size, sizeof size, "%-9s", "<DIR>");
    else
      std::snprintf(size, sizeof size, "%9u", unsigned(e.size));
    const int hour = e.time >> 11;
    char line[80];
    std::snprintf(line, sizeof line, "%-8s %-3s %s %2d-%02d-%02d  %2d:%02d%c\n", base.c_str(),
                  ext.c_str(), size, (e.date >> 5) & 15, e.date & 31, (80 + (e.date >> 9)) % 100,
                  hour % 12 == 0 ? 12 : hour % 12, (e.time >> 5) & 63, hour < 12 ? 'a' : 'p');
    rt_.print(line);
    ++files;
  }
  rt_.near_free(record);
  if (files == 0) {
    rt_.print("File not found\n");
    return 1;
  }
  cpu_.regs.ax = 0x3600;
  cpu_.regs.dx = 0;
  cpu_.int_call(0x21);
  const uint64_t free = uint64_t(cpu_.regs.ax) * cpu_.regs.bx * cpu_.regs.cx;
  char tail[64];
  std::snprintf(tail, sizeof tail, "%9d File(s) %9llu bytes free\n", files,
                static_cast<unsigned long long>(free));
  rt_.print(tail);
  return 0;
}

int Shell::cd(const std::string& args) {
  if (args.empty()) {
    rt_.print(prompt().substr(0, prompt().size() - 1) + "\n");
    return 0;
  }
  if (rt_.chdir(args) != 0) {
    rt_.print("Invalid directory\n");
    return 1;
  }
  return 0;
}

int Shell::del(const std::string& args) {
  if (args.empty()) {
    rt_.print("Required parameter missing\n");
    return 1;
  }
  if (rt_.unlink(args) == 0) return 0;
  rt_.print(rt_.error_number() == EACCES ? "Access denied\n" : "File not found\n");
  return 1;
}

int Shell::type(const std::string& args) {
  const int handle = rt_.open(args, runtime::OPEN_RDONLY | runtime::OPEN_TEXT);
  if (handle < 0) {
    rt_.print("File not found - " + upper(args) + "\n");
    return 1;
  }
  const uint16_t buffer = rt_.near_alloc(TYPE_CHUNK);
  const FarPtr at{buffer, process_.psp()};
  for (int n; (n = rt_.read(handle, at, TYPE_CHUNK)) > 0;) rt_.write(1, at, uint16_t(n));
  rt_.near_free(buffer);
  rt_.close(handle);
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
  const std::string& tail = process.command_tail();
  const std::string options = trim(tail);
  if (options.size() >= 2 && options[0] == '/' && std::toupper(options[1]) == 'C')
    return shell.run_line(options.substr(2));
  return shell.interactive();
}

}  // namespace pc::command
