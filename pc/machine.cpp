// SPDX-License-Identifier: MIT
#include "pc/machine.h"

namespace pc {

// Assembles the PC and moves the world outside its processor on. The constructor maps the devices'
// ports and readies the vectors, the boot stack and the safe-point hook; from then on a safe point
// polls the host, updates timer and keyboard, and lets their requests interrupt the running code.
// Waiting for input idles up to the next tick and then passes through a safe point itself.
Machine::Machine(std::unique_ptr<Clock> clock, HostInterface* host)
    : memory_(std::make_unique<Memory>()),
      cpu_(*memory_),
      clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      host_(host) {
  pic_.map_ports(io_);
  keyboard_.map_ports(io_);
  cga_.map_ports(io_);
  timer_.reset(clock_->now_us());
  memory_->write8(MODEL_BYTE_ADDRESS, MODEL_PC_XT);

  // Every vector starts at a ROM IRET, as a real BIOS leaves the unused ones.
  const FarPtr unused = add_rom_routine("unused vector", [](Cpu&) { return NativeReturn::Iret; });
  for (int n = 0; n < 256; ++n) cpu_.set_vector(uint8_t(n), unused);

  cpu_.regs.ss = BOOT_STACK_SEGMENT;
  cpu_.regs.sp = BOOT_STACK_TOP;
  cpu_.regs.flags = FLAGS_RESERVED | FLAG_INTERRUPT;
  cpu_.set_safe_points(this);
}

FarPtr Machine::add_rom_routine(std::string name, NativeRoutine routine) {
  if (next_rom_entry_ >= ROM_ENTRY_LIMIT) throw std::length_error("BIOS ROM full");
  const FarPtr at{next_rom_entry_, ROM_SEGMENT};
  // Entries lie 4 bytes apart: F000:0100, then F000:0104, up to the limit.
  next_rom_entry_ = uint16_t(next_rom_entry_ + 4);
  cpu_.register_native(at, std::move(name), std::move(routine));
  return at;
}

void Machine::at_safe_point() {
  if (host_) host_->poll(*this);
  timer_.update(clock_->charge_safe_point(), pic_);
  keyboard_.update(pic_);
  if (pic_.pending()) deliver_interrupts();
}

// Hardware interrupts are transparent to the code they interrupt: every
// register comes back as it was, whatever the handlers did.
void Machine::deliver_interrupts() {
  // A handler that returns without an end of interrupt leaves its IRQ in service; next_deliverable
  // then holds back that IRQ and the lower ones, so the loop ends even with requests pending.
  while (pic_.pending()) {
    const auto irq = pic_.next_deliverable(cpu_.regs.interrupts_enabled());
    if (!irq) return;
    pic_.acknowledge(*irq);
    const Registers saved = cpu_.regs;
    cpu_.int_call_raw(uint8_t(PIC_VECTOR_BASE + *irq));
    cpu_.regs = saved;
    keyboard_.update(pic_);
  }
}

void Machine::wait_for_event() {
  ++idle_count_;
  empty_polls_ = 0;
  printer_.settle();
  if (host_) {
    host_->idle(*this, timer_.next_tick_us());
  } else {
    clock_->skip_to(timer_.next_tick_us());
  }
  clock_->after_idle();
  at_safe_point();
}

void Machine::note_empty_poll() {
  if (++empty_polls_ >= EMPTY_POLLS_BEFORE_IDLE) wait_for_event();
}

}  // namespace pc
