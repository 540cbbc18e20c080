// SPDX-License-Identifier: MIT
// Console functions 01h, 02h, 06h-0Ch, all through the BIOS: characters
// go out by int 10h teletype (and to the host's echo), keys come in by
// int 16h. While DOS waits for a key it issues int 28h, the idle call on
// which resident programs may use DOS. Output by 02h and 09h first looks
// for a Ctrl-C typed meanwhile.

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr uint8_t CTRL_C = 0x03;
constexpr uint8_t CTRL_Z = 0x1A;
constexpr uint8_t BACKSPACE = 0x08;
constexpr uint8_t ESCAPE = 0x1B;
constexpr uint8_t SCAN_F3 = 0x3D, SCAN_UP = 0x48, SCAN_DOWN = 0x50;
constexpr size_t LINES_KEPT = 20;
// Longest text function 09h writes before it gives up finding the '$'.
constexpr uint32_t STRING_LIMIT = 0xFFFF;

void echo_read(DosKernel& k, Call& call, bool echo, bool check_break) {
  const uint8_t ch = k.read_char(call, check_break);
  if (echo && ch != 0) k.console_write(char(ch));
  call.out.set_al(ch);
}

void read_echo(DosKernel& k, Call& c) { echo_read(k, c, true, true); }
void read_raw(DosKernel& k, Call& c) { echo_read(k, c, false, false); }
void read_quiet(DosKernel& k, Call& c) { echo_read(k, c, false, true); }

void write_char(DosKernel& k, Call& c) {
  k.check_break(c);
  k.console_write(char(c.in.dl()));
  c.out.set_al(c.in.dl());
}

// 06h: DL = FFh reads a key without waiting (ZF set when there is none);
// any other DL is written, without the Ctrl-C check of 02h and 09h.
// Programs use it to look for a key while they are busy (a fill, a
// printout), so a miss is no sign of waiting and never lets the PC idle:
// the work runs on at full speed.
void direct_io(DosKernel& k, Call& c) {
  if (c.in.dl() != 0xFF) {
    k.console_write(char(c.in.dl()));
    c.out.set_al(c.in.dl());
    return;
  }
  if (k.pending_scan) {
    c.out.set_al(k.pending_scan);
    k.pending_scan = 0;
    c.zero = false;
    return;
  }
  k.machine.note_activity();
  if (!k.key_waiting()) {
    k.machine.note_activity();
    c.out.set_al(0);
    c.zero = true;
    return;
  }
  k.machine.note_activity();
  c.cpu.regs.ax = 0;
  c.cpu.int_call(0x16);
  const uint16_t key = c.cpu.regs.ax;
  if ((key & 0xFF) == 0) k.pending_scan = uint8_t(key >> 8);
  c.out.set_al(uint8_t(key));
  c.zero = false;
}

void write_string(DosKernel& k, Call& c) {
  k.check_break(c);
  const FarPtr text = c.ds_dx();
  for (uint32_t i = 0; i < STRING_LIMIT; ++i) {
    const char ch = char(k.memory.read8(text.plus(int32_t(i))));
    if (ch == '$') break;
    k.console_write(ch);
  }
  c.out.set_al('$');
}

// 0Ah: DS:DX -> byte 0 the buffer size (with the CR), byte 1 the count
// typed, then the text and its CR.
void read_buffered(DosKernel& k, Call& c) {
  const FarPtr buffer = c.ds_dx();
  const uint8_t size = k.memory.read8(buffer);
  if (size == 0) return;
  const std::string line = k.read_line(c, size);
  k.memory.write8(buffer.plus(1), uint8_t(line.size()));
  for (size_t i = 0; i < line.size(); ++i)
    k.memory.write8(buffer.plus(int32_t(2 + i)), uint8_t(line[i]));
  k.memory.write8(buffer.plus(int32_t(2 + line.size())), '\r');
}

void input_status(DosKernel& k, Call& c) {
  c.out.set_al(k.pending_scan || k.key_waiting() ? 0xFF : 0x00);
}

// 0Ch: empties the keyboard buffer, then runs input function AL.
void flush_and_read(DosKernel& k, Call& c) {
  k.pending_scan = 0;
  while (k.key_waiting()) {
    c.cpu.regs.ax = 0;
    c.cpu.int_call(0x16);
  }
  const uint8_t then = c.in.al();
  if (then == 0x01 || then == 0x06 || then == 0x07 || then == 0x08 || then == 0x0A) {
    c.in.set_ah(then);
    c.in.set_al(c.in.dl());
    k.functions[then](k, c);
  }
}

}  // namespace

void DosKernel::console_write(char c) {
  cpu.regs.ax = uint16_t(0x0E00 | uint8_t(c));
  cpu.regs.bx = 0x0007;
  cpu.int_call(0x10);
  if (config.console_echo) config.console_echo(c);
}

void DosKernel::console_text(std::string_view text) {
  for (char c : text) console_write(c);
}

std::optional<uint16_t> DosKernel::key_waiting() {
  cpu.regs.ax = 0x0100;
  cpu.int_call(0x16);
  if (cpu.regs.flag(FLAG_ZERO)) return std::nullopt;
  return cpu.regs.ax;
}

uint16_t DosKernel::wait_key() {
  while (!key_waiting()) {
    cpu.int_call(0x28);
    machine.note_empty_poll();
  }
  machine.note_activity();
  cpu.regs.ax = 0;
  cpu.int_call(0x16);
  return cpu.regs.ax;
}

uint8_t DosKernel::read_char(Call& call, bool check_break) {
  if (pending_scan) {
    const uint8_t scan = pending_scan;
    pending_scan = 0;
    return scan;
  }
  const uint16_t key = wait_key();
  const uint8_t ch = uint8_t(key);
  if (ch == 0) pending_scan = uint8_t(key >> 8);
  if (check_break && ch == CTRL_C) ctrl_c(call);
  return ch;
}

std::string DosKernel::read_line(Call& call, uint8_t limit) {
  std::string line;
  size_t recalled = typed_lines.size();  // the line Up and Down are at
  // The line on screen becomes `text` (cut to the buffer's size).
  const auto replace = [&](std::string text) {
    for (char c : line) console_text(uint8_t(c) == CTRL_Z ? "\b\b  \b\b" : "\b \b");
    line = text.substr(0, limit > 0 ? size_t(limit - 1) : 0);
    for (char c : line) uint8_t(c) == CTRL_Z ? console_text("^Z") : console_write(c);
  };
  for (;;) {
    const uint16_t key = wait_key();
    const uint8_t ch = uint8_t(key);
    if (ch == 0) {
      const uint8_t scan = uint8_t(key >> 8);
      if (scan == SCAN_F3 && !typed_lines.empty() && typed_lines.back().size() > line.size())
        replace(line + typed_lines.back().substr(line.size()));
      if (scan == SCAN_UP && recalled > 0) replace(typed_lines[--recalled]);
      if (scan == SCAN_DOWN && recalled < typed_lines.size())
        replace(++recalled < typed_lines.size() ? typed_lines[recalled] : std::string{});
      continue;  // other editing keys are not kept
    }
    if (ch == CTRL_C) ctrl_c(call);
    if (ch == '\r') {
      console_write('\r');
      if (!line.empty() && (typed_lines.empty() || typed_lines.back() != line)) {
        typed_lines.push_back(line);
        if (typed_lines.size() > LINES_KEPT) typed_lines.erase(typed_lines.begin());
      }
      return line;
    }
    if (ch == BACKSPACE) {
      if (!line.empty()) {
        line.pop_back();
        console_text("\b \b");
      }
      continue;
    }
    if (ch == ESCAPE) {
      console_text("\\\r\n");
      line.clear();
      continue;
    }
    if (ch == CTRL_Z) {
      // Kept in the line (the end of a console read as a file), shown as ^Z.
      if (line.size() + 1 >= limit) continue;
      line.push_back(char(ch));
      console_text("^Z");
      continue;
    }
    if (ch < 0x20 && ch != '\t') continue;
    if (line.size() + 1 >= limit) {
      console_write('\a');
      continue;
    }
    line.push_back(char(ch));
    console_write(char(ch));
  }
}

// Ctrl-C read by a console function: "^C", then int 23h with the caller's
// registers. IRET (or RETF with carry clear) runs the call again; RETF with
// carry set ends the program.
void DosKernel::ctrl_c(Call& call) {
  console_text("^C\r\n");
  pending_scan = 0;
  cpu.regs = call.in;
  const uint8_t busy = indos();
  set_indos(uint8_t(busy ? busy - 1 : 0));
  IntReturn r;
  try {
    r = cpu.int_call(0x23);
  } catch (...) {
    set_indos(busy);
    throw;
  }
  set_indos(busy);
  if (r.flags_left && cpu.regs.carry() && current_psp != root_psp) terminate(0, EXIT_CTRL_C);
  throw RestartCall{};
}

void add_console_functions(DosKernel& k) {
  static constexpr struct {
    uint8_t ah;
    DosKernel::Function f;
  } table[] = {{0x01, read_echo},     {0x02, write_char},    {0x06, direct_io},
               {0x07, read_raw},      {0x08, read_quiet},    {0x09, write_string},
               {0x0A, read_buffered}, {0x0B, input_status},  {0x0C, flush_and_read}};
  for (const auto& e : table) k.functions[e.ah] = e.f;
}

}  // namespace pc::dos
