// SPDX-License-Identifier: MIT
#pragma once
// The PC as one object: memory, processor, port space, interrupt controller
// and devices, and the host that runs it. BIOS, DOS and the graphics kernel
// are installed on top of a Machine by their own installers.
//
// Safe points (Cpu::safe_point) are where the world outside the processor
// moves: the host is polled, the clock charged, timer ticks and keyboard
// codes raised, and pending hardware interrupts delivered.

#include <cstdint>
#include <memory>
#include <string>

#include "pc/clock.h"
#include "pc/cpu.h"
#include "pc/devices/cga.h"
#include "pc/devices/keyboard.h"
#include "pc/devices/mouse.h"
#include "pc/devices/printer.h"
#include "pc/devices/timer.h"
#include "pc/host_interface.h"
#include "pc/io_bus.h"
#include "pc/memory.h"
#include "pc/pic.h"

namespace pc {

// The stack the BIOS and the boot code run on, below the DOS arena.
inline constexpr uint16_t BOOT_STACK_SEGMENT = 0x0180;
inline constexpr uint16_t BOOT_STACK_TOP = 0x0800;
// Native entries of the BIOS ROM are placed from here on.
inline constexpr uint16_t ROM_ENTRY_FIRST = 0x0100;
inline constexpr uint16_t ROM_ENTRY_LIMIT = 0xFF00;

class Machine final : private SafePoints {
 public:
  // `clock` defaults to virtual time; `host` may be null (nothing to poll,
  // idling just moves virtual time on).
  explicit Machine(std::unique_ptr<Clock> clock = nullptr, HostInterface* host = nullptr);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory& memory() { return *memory_; }
  const Memory& memory() const { return *memory_; }
  Cpu& cpu() { return cpu_; }
  IoBus& io() { return io_; }
  Pic& pic() { return pic_; }
  Keyboard& keyboard() { return keyboard_; }
  Timer& timer() { return timer_; }
  Printer& printer() { return printer_; }
  Mouse& mouse() { return mouse_; }
  Cga& cga() { return cga_; }
  Clock& clock() { return *clock_; }
  void set_host(HostInterface* host) { host_ = host; }
  HostInterface* host() { return host_; }

  // Registers a native routine at the next free address of the BIOS ROM.
  FarPtr add_rom_routine(std::string name, NativeRoutine routine);

  // The PC waits for input: the host idles until an event or the next tick,
  // then the world moves (a safe point).
  void wait_for_event();
  // Polls that find nothing new call this; the third in a row waits.
  void note_empty_poll();
  void note_activity() { empty_polls_ = 0; }
  static constexpr int EMPTY_POLLS_BEFORE_IDLE = 3;

  // Idle calls so far, for tests and benchmarks.
  uint64_t idle_count() const { return idle_count_; }

 private:
  void at_safe_point() override;
  void deliver_interrupts();

  std::unique_ptr<Memory> memory_;
  Cpu cpu_;
  IoBus io_;
  Pic pic_;
  Keyboard keyboard_;
  Timer timer_;
  Printer printer_;
  Mouse mouse_;
  Cga cga_;
  std::unique_ptr<Clock> clock_;
  HostInterface* host_ = nullptr;
  uint16_t next_rom_entry_ = ROM_ENTRY_FIRST;
  int empty_polls_ = 0;
  uint64_t idle_count_ = 0;
};

}  // namespace pc
