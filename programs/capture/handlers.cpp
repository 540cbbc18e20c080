// SPDX-License-Identifier: MIT
#include "programs/capture/handlers.h"

#include <cstdio>

#include "pc/machine.h"
#include "programs/capture/dos_call.h"
#include "programs/capture/keyboard_buffer.h"
#include "programs/isr/chain_isr.h"
#include "programs/isr/vectors.h"

namespace capture {

namespace {

// Splits a capture in two: the key handler only marks it as pending, and the timer or DOS idle
// handler writes the file later, when DOS can be called. Those three handlers first chain to the
// vector they replaced, then use a busy flag each against re-entry. The state they share is in
// CaptureData, where capture_busy keeps the timer and idle handlers from writing at the same time.
constexpr uint16_t DOS_CREATE = 0x3C00;
constexpr uint16_t DOS_WRITE = 0x4000;
constexpr uint16_t DOS_CLOSE = 0x3E00;
constexpr uint8_t CRITICAL_ERROR_VECTOR = 0x24;
constexpr pc::FarPtr VIDEO_MEMORY{0, pc::CGA_SEGMENT};

constexpr int RESTUFF_ROW = 23;
constexpr int RESTUFF_FIRST = 0;
constexpr int RESTUFF_LAST = 79;
constexpr uint8_t RESTUFF_FOREGROUND = 0x04;  // red on black
constexpr uint8_t RESTUFF_BACKGROUND = 0x00;
constexpr const char* RESTUFF_MESSAGE = "PIXDUMP can't re-stuff whole string!";
constexpr const char* CTRL_C_MESSAGE = "\r\nControl-C occurred -- removing PIXDUMP ISRs.\r\n";

pc::Cpu& cpu_of(CaptureData& data) { return data.machine->cpu(); }

bool is_hot_key(KeyStroke key) {
  return (HOT_KEY_ASCII == 0 || HOT_KEY_ASCII == key.character) &&
         (HOT_KEY_SCAN == 0 || HOT_KEY_SCAN == key.scan);
}

// Creates the file in the running program's current directory and writes
// the whole video memory in one call. No result is looked at: a full or
// protected disk leaves no file or a short one. Critical errors are
// answered with Fail meanwhile, so that neither the running program's
// handler nor DOS's question shows up on its screen.
void write_screen_file(CaptureData& data) {
  pc::Cpu& cpu = cpu_of(data);
  // Keys and ticks go on being served during the slow disk work; capture_busy, already set, keeps
  // a nested tick from starting a second capture.
  isr::interrupts_on(cpu);
  pc::FarPtr critical;
  isr::get_vector(cpu, CRITICAL_ERROR_VECTOR, critical);
  isr::set_vector(cpu, CRITICAL_ERROR_VECTOR, data.fail_critical_error);
  cpu.memory().write_string(data.file_name.linear(), screen_file_name(data.next_file));
  DosRegisters create;
  create.ax = DOS_CREATE;
  create.ds = data.file_name.segment;
  create.dx = data.file_name.offset;
  if (dos_call(cpu, create) == 0) {
    // On success DOS has replaced the function number in AX with the file handle.
    const uint16_t handle = create.ax;
    DosRegisters write;
    write.ax = DOS_WRITE;
    write.bx = handle;
    write.cx = SCREEN_FILE_BYTES;
    write.ds = VIDEO_MEMORY.segment;
    write.dx = VIDEO_MEMORY.offset;
    dos_call(cpu, write);
    DosRegisters close;
    close.ax = DOS_CLOSE;
    close.bx = handle;
    dos_call(cpu, close);
  }
  // Outside the test, so that the running program's handler returns even when the file could not
  // be created.
  isr::set_vector(cpu, CRITICAL_ERROR_VECTOR, critical);
}

}  // namespace

std::string screen_file_name(int number) {
  char name[FILE_NAME_BYTES + 1];
  std::snprintf(name, sizeof name, "scrn%02d.scn", number);
  return name;
}

void on_key(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock&, isr::IsrExit&) {
  pc::Cpu& cpu = cpu_of(data);
  isr::interrupts_off(cpu);
  isr::chain_isr(cpu, data.saved_key_vector, regs);
  // The chained handler may have turned interrupts on, and the flag must be tested and set without
  // one in between.
  isr::interrupts_off(cpu);
  // A nested key has already been stored by the chained handler; only the sorting of the buffer is
  // skipped.
  if (data.key_busy) return;
  data.key_busy = 1;
  KeyStrokes keys;
  // The buffer is emptied before anything is put back; otherwise returned keys would be taken
  // again.
  const int count = take_all_keys(cpu, keys);
  bool refused = false;
  for (int i = 0; i < count; ++i) {
    const KeyStroke key = keys[size_t(i)];
    if (is_hot_key(key)) {
      data.capture_pending = 1;
    } else if (stuff_key(cpu, false, key.character, key.scan) != 0) {
      refused = true;
    }
  }
  // Shown once after the loop, however many keys were refused.
  if (refused)
    write_screen_line(*data.machine, data.adapter, RESTUFF_ROW, RESTUFF_FIRST, RESTUFF_LAST,
                      RESTUFF_MESSAGE, RESTUFF_FOREGROUND, RESTUFF_BACKGROUND);
  data.key_busy = 0;
}

void on_tick(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock&, isr::IsrExit&) {
  pc::Cpu& cpu = cpu_of(data);
  isr::interrupts_off(cpu);
  isr::chain_isr(cpu, data.saved_tick_vector, regs);
  isr::interrupts_off(cpu);
  if (data.tick_busy) return;
  data.tick_busy = 1;
  // Nonzero means that DOS is inside a call and cannot be entered again. The capture stays
  // pending, and a later tick or idle call tries again.
  if (cpu.memory().read8(data.indos_flag_address) == 0) capture_if_pending(data);
  data.tick_busy = 0;
}

void on_idle(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock&, isr::IsrExit&) {
  pc::Cpu& cpu = cpu_of(data);
  isr::interrupts_off(cpu);
  isr::chain_isr(cpu, data.saved_idle_vector, regs);
  isr::interrupts_off(cpu);
  if (data.idle_busy) return;
  data.idle_busy = 1;
  // The busy flag is not tested here: DOS raises int 28h from inside its own call, so the flag is
  // set although file functions are allowed.
  capture_if_pending(data);
  data.idle_busy = 0;
}

void on_ctrl_c(CaptureData& data, isr::IsrRegisters&, const isr::IsrBlock&, isr::IsrExit& exit) {
  pc::Cpu& cpu = cpu_of(data);
  write_at_cursor(cpu, CTRL_C_MESSAGE);
  // DOS is about to end the program, so the vectors must stop pointing to its handlers.
  isr::set_vector(cpu, KEY_VECTOR, data.saved_key_vector);
  isr::set_vector(cpu, TICK_VECTOR, data.saved_tick_vector);
  isr::set_vector(cpu, IDLE_VECTOR, data.saved_idle_vector);
  exit.flags = uint16_t(exit.flags | pc::FLAG_CARRY);
  exit.mode = isr::ISR_RETURN_RETF;
}

void capture_if_pending(CaptureData& data) {
  pc::Cpu& cpu = cpu_of(data);
  isr::interrupts_off(cpu);
  // Tested and claimed with interrupts off, so that two handlers cannot both find the capture
  // free.
  if (data.capture_busy || !data.capture_pending) {
    isr::interrupts_on(cpu);
    return;
  }
  data.capture_busy = 1;
  write_screen_file(data);
  // Keeps the number in 1 to 10: 1 % 10 + 1 = 2, and 10 % 10 + 1 = 1. It moves on even if the
  // write failed.
  data.next_file = uint16_t(data.next_file % SCREEN_FILES + 1);
  isr::interrupts_off(cpu);
  // Cleared only after the write, so a hot key pressed meanwhile does not lead to a second
  // capture.
  data.capture_pending = 0;
  data.capture_busy = 0;
  isr::interrupts_on(cpu);
}

}  // namespace capture
