// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "pc/machine.h"
#include "programs/isr/isr.h"

namespace isr {
namespace {

using pc::FarPtr;

// A PC with just enough DOS for vectors (int 21h 25h and 35h) and a
// program block at 2000h whose natives go at 2000:0100 onwards.
struct IsrFixture : ::testing::Test {
  pc::Machine machine;
  pc::Cpu& cpu = machine.cpu();
  pc::Memory& mem = machine.memory();
  // Far pointers here are written offset first, so BLOCK is 2000:0400, which is linear 20400h.
  static constexpr uint16_t PROGRAM = 0x2000;
  static constexpr uint16_t PSP = 0x1FF0;
  static constexpr FarPtr BLOCK{0x0400, PROGRAM};
  static constexpr FarPtr STACK_AREA{0x1000, PROGRAM};
  static constexpr FarPtr STACK_LIMIT{0x0500, PROGRAM};
  // An arbitrary value put at STACK_LIMIT before a test. Finding it there again afterwards shows
  // that the dispatcher restored the word it changes for the handler.
  static constexpr uint16_t LIMIT_BEFORE = 0x0AAA;
  static constexpr FarPtr PREVIOUS{0x0123, 0x3000};
  static constexpr int VECTOR = 0x60;
  static constexpr const char* ID = "VLX1.1 CRIT ERR";
  // Each registration takes the next 4 bytes, so 192 natives fit from 0100h before they would run
  // into BLOCK at 0400h.
  uint16_t next_native = 0x0100;
  IsrRuntime runtime;

  void SetUp() override {
    // AH=35h answers the vector in ES:BX and AH=25h sets it from DS:DX. Any other function returns
    // with the registers as they came.
    const FarPtr dos = machine.add_rom_routine("test dos", [](pc::Cpu& c) {
      pc::Registers& r = c.regs;
      if (r.ah() == 0x35) {
        const FarPtr v = c.vector(r.al());
        r.bx = v.offset;
        r.es = v.segment;
      } else if (r.ah() == 0x25) {
        c.set_vector(r.al(), FarPtr{r.dx, r.ds});
      }
      return pc::NativeReturn::Iret;
    });
    cpu.set_vector(0x21, dos);
    mem.write16(STACK_LIMIT, LIMIT_BEFORE);
    // The runtime gets its native addresses through this callback, which must return the place it
    // registered, since the block's code later calls the dispatcher there.
    runtime = make_isr_runtime(
        cpu,
        [this](std::string name, pc::NativeRoutine routine) {
          const FarPtr at{next_native, PROGRAM};
          next_native = uint16_t(next_native + 4);
          cpu.register_native(at, std::move(name), std::move(routine));
          return at;
        },
        STACK_LIMIT, PSP);
    // Set after the runtime is made and before any install, so this is the vector an install must
    // save in its block.
    cpu.set_vector(VECTOR, PREVIOUS);
    // An install records these two in the block and the handler later runs with them. They differ
    // by one so that a mix-up of DS and ES shows.
    cpu.regs.ds = 0x2000;  // the installing program's segments
    cpu.regs.es = 0x2001;
  }

  // Returns a copy taken from memory at the time of the call, so a test must call it again to see
  // later changes.
  IsrBlock block() const { return mem.read_record<IsrBlock>(BLOCK.linear()); }

  // With the defaults the two stack slices are 2000:1000 to 10FF and 2000:1100 to 11FF.
  int install(IsrHandler handler, uint16_t bytes_per_level = 256, uint16_t max_level = 2,
              int vector = VECTOR) {
    return install_isr(runtime, vector, std::move(handler), ID, BLOCK, STACK_AREA,
                       bytes_per_level, max_level);
  }

  // The interrupted program's registers, distinct from the handler's.
  void set_interrupted_registers() {
    // The direction and interrupt flags are both set so that a test can see them cleared inside
    // the handler and set again after the return. SS:SP stays as it is, because the interrupt
    // pushes its frame there.
    pc::Registers& r = cpu.regs;
    r.ax = 0x1111;
    r.bx = 0x2222;
    r.cx = 0x3333;
    r.dx = 0x4444;
    r.si = 0x5555;
    r.di = 0x6666;
    r.bp = 0x7777;
    r.ds = 0x0D5E;
    r.es = 0x0E5E;
    r.flags = pc::FLAGS_RESERVED | pc::FLAG_INTERRUPT | pc::FLAG_DIRECTION;
  }
};

TEST_F(IsrFixture, VectorNumbersOutsideTheTableAreRefused) {
  // 1024 bytes are the whole vector table: 256 vectors of 4 bytes.
  std::vector<uint8_t> table(1024), block_before(ISR_BLOCK_BYTES);
  auto snapshot = [&] {
    std::memcpy(table.data(), mem.span(0, 1024).data(), 1024);
    std::memcpy(block_before.data(), mem.span(BLOCK, ISR_BLOCK_BYTES).data(), ISR_BLOCK_BYTES);
  };
  auto unchanged = [&] {
    return std::memcmp(table.data(), mem.span(0, 1024).data(), 1024) == 0 &&
           std::memcmp(block_before.data(), mem.span(BLOCK, ISR_BLOCK_BYTES).data(),
                       ISR_BLOCK_BYTES) == 0;
  };
  // Cut to a byte, 256 would become vector 0 and -1 would become vector 255. Both lie inside the
  // table, so a wrongly accepted number would change the snapshot.
  for (int vector : {256, -1}) {
    snapshot();
    EXPECT_EQ(install([](IsrRegisters&, const IsrBlock&, IsrExit&) {}, 256, 2, vector), 1);
    FarPtr out{1, 1};
    EXPECT_EQ(get_vector(cpu, vector, out), 1);
    EXPECT_EQ(out, (FarPtr{1, 1}));
    EXPECT_EQ(set_vector(cpu, vector, FarPtr{5, 5}), 1);
    uint16_t psp = 0;
    // 2 means the vector number itself is bad, as against 1 for a block that does not match.
    EXPECT_EQ(find_isr(cpu, vector, ID, out, psp), 2);
    EXPECT_TRUE(unchanged()) << vector;
  }
}

TEST_F(IsrFixture, InstallLaysOutTheBlockAndFindIsrFollowsTheVector) {
  ASSERT_EQ(install([](IsrRegisters&, const IsrBlock&, IsrExit&) {}, 1000, 2), 0);
  EXPECT_EQ(cpu.vector(VECTOR), BLOCK);
  // The block starts with machine code: NOP, a far call to the dispatcher with its address low
  // byte first, then IRET at offset 6 and RETF at offset 7. The call's own return address is
  // therefore the IRET, with the RETF one byte further on.
  const uint8_t code[] = {0x90, 0x9A, uint8_t(runtime.dispatcher.offset),
                          uint8_t(runtime.dispatcher.offset >> 8),
                          uint8_t(runtime.dispatcher.segment),
                          uint8_t(runtime.dispatcher.segment >> 8), 0xCF, 0xCB};
  EXPECT_EQ(std::memcmp(mem.span(BLOCK, 8).data(), code, 8), 0);
  const IsrBlock b = block();
  EXPECT_EQ(b.stack_area, STACK_AREA);
  EXPECT_EQ(b.bytes_per_level, 1000);
  // At level 0 the offset rests at the start of the stack area; it must be back there once every
  // nested entry has ended.
  EXPECT_EQ(b.stack_offset, STACK_AREA.offset);
  EXPECT_EQ(b.data_segment, 0x2000);
  EXPECT_EQ(b.extra_segment, 0x2001);
  EXPECT_TRUE(cpu.is_native(b.handler));
  EXPECT_EQ(b.owner_psp, PSP);
  EXPECT_EQ(b.previous_vector, PREVIOUS);
  EXPECT_EQ(b.level, 0);
  EXPECT_EQ(b.max_level, 2);
  // The signature word and the next word are complements: 3042h + CFBDh = FFFFh. find_isr refuses
  // a block in which either is altered.
  EXPECT_EQ(mem.read16(BLOCK.plus(34)), 0x3042);
  EXPECT_EQ(mem.read16(BLOCK.plus(36)), 0xCFBD);
  // The identifier has 15 characters and is padded with a zero to the 16 bytes at offsets 38 to
  // 53.
  EXPECT_EQ(std::memcmp(mem.span(BLOCK.plus(38), 16).data(), "VLX1.1 CRIT ERR\0", 16), 0);
  for (uint16_t i = 54; i < ISR_BLOCK_BYTES; ++i) EXPECT_EQ(mem.read8(BLOCK.plus(i)), 0) << i;

  FarPtr previous;
  uint16_t psp = 0;
  EXPECT_EQ(find_isr(cpu, VECTOR, ID, previous, psp), 0);
  EXPECT_EQ(previous, PREVIOUS);
  EXPECT_EQ(psp, PSP);
}

TEST_F(IsrFixture, FindIsrRefusesABlockThatDoesNotMatch) {
  struct Case {
    const char* name;
    const char* identifier;
    // Offset 53 is the identifier's padding byte, 34 the low byte of the signature and 37 the high
    // byte of its complement.
    uint16_t poke_at;  // a block byte changed, or 0
    uint8_t value;
  } cases[] = {
      {"last padded byte differs in the block", ID, 53, 'X'},
      {"last padded byte differs in the identifier", "VLX1.1 CRIT ERRX", 0, 0},
      {"longer than a block holds", "VLX1.1 CRIT ERR, and more", 0, 0},
      {"shorter identifier", "VLX1.1 CRIT ER", 0, 0},
      {"other identifier", "PIXDUMP.00TICK", 0, 0},
      {"signature", ID, 34, 0x43},
      {"complement", ID, 37, 0x00},
  };
  for (const Case& k : cases) {
    // Installing again in each pass rewrites the block, which undoes the byte poked by the pass
    // before.
    ASSERT_EQ(install([](IsrRegisters&, const IsrBlock&, IsrExit&) {}), 0);
    if (k.poke_at != 0) mem.write8(BLOCK.plus(k.poke_at), k.value);
    FarPtr previous{9, 9};
    uint16_t psp = 9;
    EXPECT_EQ(find_isr(cpu, VECTOR, k.identifier, previous, psp), 1) << k.name;
    EXPECT_EQ(previous, (FarPtr{9, 9})) << k.name << ": nothing copied out";
    EXPECT_EQ(psp, 9) << k.name;
    // Without this the next install would find BLOCK in the vector and save the block as its own
    // predecessor.
    cpu.set_vector(VECTOR, PREVIOUS);
  }
}

TEST_F(IsrFixture, HandlerSeesTheInterruptedStateAndItsChangesReachTheProgram) {
  IsrRegisters seen{};
  pc::Registers inside{};
  uint16_t limit_inside = 0;
  // The record holds the interrupted program's registers, while cpu.regs holds those the handler
  // runs with. Both are copied out here because the second set is gone after the return.
  ASSERT_EQ(install([&](IsrRegisters& regs, const IsrBlock&, IsrExit& exit) {
    seen = regs;
    inside = cpu.regs;
    limit_inside = mem.read16(STACK_LIMIT);
    EXPECT_EQ(exit.mode, ISR_RETURN_IRET);
    // Written to the record, not to cpu.regs: the dispatcher loads the program's registers from
    // the record on the way out.
    regs.ax = 0xBEEF;
    regs.si = 0x0515;
  }), 0);
  set_interrupted_registers();
  const pc::Registers before = cpu.regs;
  const pc::IntReturn ret = cpu.int_call(VECTOR);

  // What the handler received.
  EXPECT_EQ(seen.ax, 0x1111);
  EXPECT_EQ(seen.bx, 0x2222);
  EXPECT_EQ(seen.di, 0x6666);
  EXPECT_EQ(seen.bp, 0x7777);
  EXPECT_EQ(seen.ds, 0x0D5E);
  EXPECT_EQ(seen.es, 0x0E5E);
  EXPECT_EQ(seen.ss, before.ss);
  // The interrupt pushed flags, CS and IP, three words or 6 bytes, before the dispatcher moved to
  // its own stack.
  EXPECT_EQ(seen.sp, uint16_t(before.sp - 6)) << "SP points at the pushed IP";
  EXPECT_EQ((FarPtr{seen.ip, seen.cs}), pc::HOST_RETURN_TRAP);
  EXPECT_EQ(seen.flags, before.flags) << "the flags the interrupt pushed";
  // What the handler ran with.
  EXPECT_EQ(inside.ds, 0x2000);
  EXPECT_EQ(inside.es, 0x2001);
  EXPECT_EQ(inside.ss, STACK_AREA.segment);
  EXPECT_GT(inside.sp, STACK_AREA.offset);
  EXPECT_LT(inside.sp, STACK_AREA.offset + 256) << "on the first slice";
  EXPECT_FALSE(inside.flag(pc::FLAG_DIRECTION));
  EXPECT_FALSE(inside.interrupts_enabled()) << "as the INT left it";
  // The limit word follows the stack switch: 1006h for the first slice, 6 bytes above its bottom
  // at 1000h.
  EXPECT_EQ(limit_inside, STACK_AREA.offset + 6);
  // What the interrupted program gets back.
  EXPECT_FALSE(ret.flags_left);
  EXPECT_EQ(cpu.regs.ax, 0xBEEF);
  EXPECT_EQ(cpu.regs.si, 0x0515);
  EXPECT_EQ(cpu.regs.bx, 0x2222);
  EXPECT_EQ(cpu.regs.ds, 0x0D5E);
  EXPECT_EQ(cpu.regs.es, 0x0E5E);
  EXPECT_EQ(cpu.regs.bp, 0x7777);
  EXPECT_EQ(cpu.regs.ss, before.ss);
  EXPECT_EQ(cpu.regs.sp, before.sp);
  EXPECT_EQ(cpu.regs.flags, before.flags) << "IRET restores the interrupted flags";
  EXPECT_EQ(mem.read16(STACK_LIMIT), LIMIT_BEFORE);
  EXPECT_EQ(block().level, 0);
}

TEST_F(IsrFixture, ModeOneReturnsByRetfWithTheExitFlags) {
  ASSERT_EQ(install([](IsrRegisters&, const IsrBlock&, IsrExit& exit) {
    exit.mode = ISR_RETURN_RETF;
    // Added to the flags found on entry, so the other bits stay as they were. In this mode these
    // flags reach the caller, where IRET would bring back the pushed ones.
    exit.flags |= pc::FLAG_CARRY;
  }), 0);
  set_interrupted_registers();
  const pc::Registers before = cpu.regs;
  const pc::IntReturn ret = cpu.int_call(VECTOR);
  EXPECT_TRUE(ret.flags_left) << "the interrupt's flags word stays on the stack";
  EXPECT_EQ(ret.left_flags, before.flags);
  EXPECT_TRUE(cpu.regs.carry());
  // The INT cleared the interrupt flag and RETF does not pop the saved word, so it stays clear
  // although the program had it set.
  EXPECT_FALSE(cpu.regs.interrupts_enabled()) << "the flags found on entry, plus carry";
  EXPECT_EQ(cpu.regs.sp, before.sp);
  EXPECT_EQ(cpu.regs.ax, 0x1111);
}

TEST_F(IsrFixture, ThirdNestedEntryAtMaximumTwoIsTurnedAway) {
  constexpr uint16_t SLICE = 256;
  struct Entry {
    uint16_t level, sp, limit;
  };
  std::vector<Entry> entries;
  ASSERT_EQ(install([&](IsrRegisters& regs, const IsrBlock& b, IsrExit&) {
    entries.push_back({b.level, cpu.regs.sp, mem.read16(STACK_LIMIT)});
    cpu.sti();  // the handler lets the same interrupt in again
    // A refused entry leaves AX alone, so zero here makes it add nothing to the count.
    cpu.regs.ax = 0;
    cpu.int_call(VECTOR);
    // The second level gets 0 from the refused call and returns 0 + 0 + 1 = 1; the first then
    // returns 0 + 1 + 1 = 2.
    regs.ax = uint16_t(regs.ax + cpu.regs.ax + 1);  // counts the handled entries below
  }, SLICE, 2), 0);
  set_interrupted_registers();
  cpu.regs.ax = 0;
  cpu.int_call(VECTOR);
  ASSERT_EQ(entries.size(), 2u) << "the third entry never reaches the handler";
  for (uint16_t k = 0; k < 2; ++k) {
    const uint16_t bottom = uint16_t(STACK_AREA.offset + k * SLICE);
    // The level is raised before the handler runs, so the first entry sees 1. Its slice starts at
    // 1000h and the second one's at 1100h, with limits 1006h and 1106h.
    EXPECT_EQ(entries[k].level, k + 1);
    EXPECT_GT(entries[k].sp, bottom) << "level " << k + 1 << " on its own slice";
    EXPECT_LT(entries[k].sp, bottom + SLICE);
    EXPECT_EQ(entries[k].limit, bottom + 6);
  }
  EXPECT_EQ(cpu.regs.ax, 2);
  EXPECT_EQ(block().level, 0);
  EXPECT_EQ(block().stack_offset, STACK_AREA.offset);
  EXPECT_EQ(mem.read16(STACK_LIMIT), LIMIT_BEFORE);
}

TEST_F(IsrFixture, ChainIsrCallsThePreviousHandlerWithTheRecord) {
  struct Case {
    const char* name;
    pc::NativeReturn how;
  } cases[] = {{"previous returns by IRET", pc::NativeReturn::Iret},
               {"previous returns by RETF", pc::NativeReturn::Retf}};
  for (const Case& k : cases) {
    pc::Registers entered{};
    // Changes AX, ES and carry, so that the test can tell what comes back into the record from
    // what leaks into the caller's registers.
    const FarPtr previous = machine.add_rom_routine("previous", [&](pc::Cpu& c) {
      entered = c.regs;
      c.regs.ax = uint16_t(c.regs.ax + 1);
      c.regs.es = 0x0E0E;
      c.regs.set_carry(true);
      return k.how;
    });
    IsrRegisters rec{0x0100, 2, 3, 4, 5, 6, 0x0D0D, 0x0E00, 0, 0, 0, 0x0B0B, 0, 0};
    rec.flags = pc::FLAGS_RESERVED | pc::FLAG_INTERRUPT;
    set_interrupted_registers();
    // chain_isr loads the CPU from the record for the call, so it has to put all of the caller's
    // registers back afterwards.
    const pc::Registers caller = cpu.regs;
    ASSERT_EQ(chain_isr(cpu, previous, rec), 0) << k.name;
    EXPECT_EQ(entered.ax, 0x0100) << k.name;
    EXPECT_EQ(entered.ds, 0x0D0D) << k.name;
    EXPECT_EQ(entered.bp, 0x0B0B) << k.name;
    // The record's flags have interrupts on, yet the previous handler starts with them off, as
    // after a real INT.
    EXPECT_FALSE(entered.interrupts_enabled()) << k.name << ": entered as by INT";
    EXPECT_EQ(rec.ax, 0x0101) << k.name;
    EXPECT_EQ(rec.es, 0x0E0E) << k.name;
    const bool by_retf = k.how == pc::NativeReturn::Retf;
    EXPECT_EQ(rec.flags & pc::FLAG_CARRY, by_retf ? pc::FLAG_CARRY : 0)
        << k.name << ": IRET takes back the pushed flags, RETF keeps the handler's";
    EXPECT_EQ(cpu.regs.ax, caller.ax) << k.name;
    EXPECT_EQ(cpu.regs.es, caller.es) << k.name;
    EXPECT_EQ(cpu.regs.sp, caller.sp) << k.name;
    EXPECT_EQ(cpu.regs.flags, caller.flags) << k.name;
  }
  IsrRegisters rec{};
  // A null previous vector is answered with 1, since there is no handler to call.
  EXPECT_EQ(chain_isr(cpu, FarPtr{}, rec), 1);
}

TEST_F(IsrFixture, InterruptFlagOperationsAnswerThePreviousState) {
  struct Case {
    bool before;
    int enable;
    int answer;
    bool after;
  } cases[] = {{true, 0, 1, false}, {false, 0, 0, false}, {true, 1, 1, true}, {false, 1, 0, true}};
  // The four cases are every pairing of old state and request. The answer is the state before the
  // call, so a caller can pass it back later to restore the flag.
  for (const Case& k : cases) {
    cpu.regs.set_flag(pc::FLAG_INTERRUPT, k.before);
    EXPECT_EQ(set_interrupts(cpu, k.enable), k.answer);
    EXPECT_EQ(cpu.regs.interrupts_enabled(), k.after);
  }
}

}  // namespace
}  // namespace isr
