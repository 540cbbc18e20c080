// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace pc {
namespace {

// A small block of stub code at 1000:0000 the way an interrupt-routine block
// starts: NOP, CALL FAR to a native routine, IRET, RETF.
struct StubFixture : ::testing::Test {
  Machine machine;
  Cpu& cpu = machine.cpu();
  Memory& mem = machine.memory();
  static constexpr FarPtr BLOCK{0x0000, 0x1000};
  static constexpr FarPtr NATIVE{0x0100, 0x1000};

  void write_block() {
    const uint8_t code[] = {0x90, 0x9A, 0x00, 0x01, 0x00, 0x10, 0xCF, 0xCB};
    for (size_t i = 0; i < sizeof code; ++i) mem.write8(BLOCK.linear() + uint32_t(i), code[i]);
  }
  // The native routine returns to the block's IRET or RETF, as the
  // interrupt-routine dispatcher does.
  void register_handler(bool far_return, uint16_t new_ax) {
    cpu.register_native(NATIVE, "handler", [=](Cpu& c) {
      c.regs.ax = new_ax;
      const uint16_t ret_ip = c.pop16();
      c.regs.cs = c.pop16();
      c.regs.ip = uint16_t(far_return ? ret_ip + 1 : ret_ip);
      if (far_return) c.regs.flags |= FLAG_CARRY;
      return NativeReturn::Jump;
    });
  }
};

TEST_F(StubFixture, InterruptThroughStubReturnsByIretOrRetf) {
  struct Case {
    bool far_return;
    bool flags_left;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    write_block();
    register_handler(c.far_return, 0x1234);
    cpu.set_vector(0x60, BLOCK);
    cpu.regs.ax = 0;
    cpu.regs.flags = FLAGS_RESERVED | FLAG_INTERRUPT;
    const uint16_t sp = cpu.regs.sp;
    const IntReturn r = cpu.int_call(0x60);
    EXPECT_EQ(cpu.regs.ax, 0x1234);
    EXPECT_EQ(r.flags_left, c.flags_left);
    EXPECT_EQ(cpu.regs.sp, sp) << "stack balanced after return";
    if (c.flags_left) {
      EXPECT_TRUE(cpu.regs.carry()) << "RETF keeps the handler's flags";
      EXPECT_TRUE(r.left_flags & FLAG_INTERRUPT) << "the pushed flags word";
    } else {
      EXPECT_TRUE(cpu.regs.interrupts_enabled()) << "IRET restores the flags";
    }
  }
}

TEST_F(StubFixture, JumpIntoNonCodeIsAMachineFault) {
  struct Case {
    const char* name;
    uint8_t byte;
  } cases[] = {{"zero bytes", 0x00}, {"mov", 0xB8}, {"hlt", 0xF4}};
  for (const Case& c : cases) {
    mem.write8(0x20000, c.byte);
    cpu.set_vector(0x61, FarPtr{0x0000, 0x2000});
    try {
      cpu.int_call(0x61);
      ADD_FAILURE() << c.name;
    } catch (const MachineFault& f) {
      EXPECT_EQ(f.address, (FarPtr{0x0000, 0x2000})) << c.name;
    }
  }
}

TEST_F(StubFixture, UnregisteredNativeFaultsLikeFreedMemory) {
  write_block();
  register_handler(false, 1);
  cpu.set_vector(0x62, NATIVE);
  cpu.unregister_range(0x10000, 0x1000);
  EXPECT_THROW(cpu.int_call(0x62), MachineFault);
}

TEST_F(StubFixture, RunawayJumpLoopFaults) {
  const uint8_t jmp_self[] = {0xEA, 0x00, 0x00, 0x00, 0x30};
  for (size_t i = 0; i < sizeof jmp_self; ++i) mem.write8(0x30000 + uint32_t(i), jmp_self[i]);
  cpu.set_vector(0x63, FarPtr{0, 0x3000});
  EXPECT_THROW(cpu.int_call(0x63), MachineFault);
}

// A call or interrupt straight into a native routine runs it without the
// interpreter's loop; it must leave the stack's bytes, the registers and the
// result as the same transfer through a stub's JMP FAR does, also where the
// pushes wrap around the stack's segment.
TEST_F(StubFixture, NativeEnteredDirectlyOrThroughAStubAlike) {
  struct Case {
    uint16_t sp;
    NativeReturn how;
    bool interrupt;
  };
  std::vector<Case> cases;
  for (const uint16_t sp : {uint16_t(0x0800), uint16_t(0x0004), uint16_t(0x0000)})
    for (const NativeReturn how : {NativeReturn::Iret, NativeReturn::Retf})
      for (const bool interrupt : {true, false}) cases.push_back({sp, how, interrupt});
  constexpr FarPtr STUB{0x0200, 0x1000};
  constexpr uint16_t STACK = 0x4000;
  const uint8_t jmp[] = {0xEA, uint8_t(NATIVE.offset), uint8_t(NATIVE.offset >> 8),
                         uint8_t(NATIVE.segment), uint8_t(NATIVE.segment >> 8)};
  for (size_t i = 0; i < sizeof jmp; ++i) mem.write8(STUB.linear() + uint32_t(i), jmp[i]);
  struct After {
    std::vector<uint8_t> stack;
    Registers regs;
    IntReturn result;
  };
  for (const Case& c : cases) {
    cpu.register_native(NATIVE, "handler", [how = c.how](Cpu& p) {
      p.regs.ax = 0x1234;
      p.regs.bx = p.regs.sp;
      p.regs.cx = p.regs.cs;  // where the routine finds itself running
      p.regs.dx = p.regs.ip;
      return how;
    });
    const auto run = [&](FarPtr target) {
      mem.fill(uint32_t(STACK) << 4, 0x10000, 0xA5);
      cpu.regs = Registers{};
      cpu.regs.ss = STACK;
      cpu.regs.sp = c.sp;
      cpu.regs.flags = FLAGS_RESERVED | FLAG_CARRY;
      After after;
      if (c.interrupt) {
        cpu.set_vector(0x64, target);
        after.result = cpu.int_call_raw(0x64);
      } else {
        cpu.far_call(target);
      }
      after.regs = cpu.regs;
      const auto bytes = mem.span(uint32_t(STACK) << 4, 0x10000);
      after.stack.assign(bytes.begin(), bytes.end());
      return after;
    };
    const After direct = run(NATIVE), stubbed = run(STUB);
    SCOPED_TRACE("sp " + std::to_string(c.sp) + (c.how == NativeReturn::Iret ? " IRET" : " RETF") +
                 (c.interrupt ? " interrupt" : " far call"));
    EXPECT_EQ(direct.stack, stubbed.stack);
    EXPECT_EQ(std::memcmp(&direct.regs, &stubbed.regs, sizeof(Registers)), 0);
    EXPECT_EQ(direct.result.flags_left, stubbed.result.flags_left);
    EXPECT_EQ(direct.result.left_flags, stubbed.result.left_flags);
    EXPECT_EQ(direct.regs.ax, 0x1234);
  }
}

TEST(Memory, FarPointersWrapAt20Bits) {
  EXPECT_EQ((FarPtr{0x0010, 0xFFFF}).linear(), 0u);
  EXPECT_EQ((FarPtr{0x0000, 0xB800}).linear(), 0xB8000u);
  Memory m;
  m.write16(0xFFFFF, 0xABCD);
  EXPECT_EQ(m.read8(0xFFFFF), 0xCD);
  EXPECT_EQ(m.read8(0), 0xAB);
  EXPECT_THROW(m.span(0xFFFF0, 0x20), MemoryError);
  EXPECT_NO_THROW(m.span(0xFFFF0, 0x10));
}

TEST(Machine, ModelByteIsPcXt) {
  Machine machine;
  EXPECT_EQ(machine.memory().read8(MODEL_BYTE_ADDRESS), 0xFE);
}

// A second IRQ0 is not delivered while the first is in service; it arrives
// after the handler has sent end-of-interrupt.
TEST(Machine, NestedInterruptWaitsForEndOfInterrupt) {
  Machine machine;
  Cpu& cpu = machine.cpu();
  std::vector<std::string> log;
  bool send_eoi = false;
  const FarPtr handler = machine.add_rom_routine("test irq0", [&](Cpu& c) {
    log.push_back("enter");
    machine.pic().request(TIMER_IRQ);  // the next tick is already due
    c.sti();                           // a safe point inside the handler
    log.push_back(send_eoi ? "eoi" : "no eoi");
    if (send_eoi) {
      send_eoi = false;
      machine.io().out8(PIC_COMMAND_PORT, PIC_EOI);
      c.sti();
    }
    return NativeReturn::Iret;
  });
  cpu.set_vector(0x08, handler);
  machine.pic().request(TIMER_IRQ);
  cpu.sti();
  // Without EOI the request stays pending inside the handler.
  ASSERT_EQ(log, (std::vector<std::string>{"enter", "no eoi"}));
  EXPECT_EQ(machine.pic().in_service(), 1);
  // After EOI the pending request is delivered at the next safe point.
  machine.io().out8(PIC_COMMAND_PORT, PIC_EOI);
  log.clear();
  send_eoi = true;
  cpu.sti();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "eoi", "enter", "no eoi"}))
      << "the second entry comes inside the first, right after its EOI";
}

}  // namespace
}  // namespace pc
