// SPDX-License-Identifier: MIT
#include "programs/capture/install.h"

#include <optional>
#include <utility>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/runtime.h"
#include "programs/capture/cpixdump.h"
#include "programs/capture/dos_call.h"
#include "programs/capture/handlers.h"
#include "programs/capture/residency.h"
#include "programs/isr/install_isr.h"
#include "programs/isr/isr_runtime.h"
#include "programs/isr/vectors.h"

namespace capture {

namespace {

// Makes the capture program resident. All memory for the handlers is taken first, so that a
// shortage ends the installation before a vector is changed. Then the shared CaptureData is filled
// with what the handlers need, the four interrupts are hooked, and DOS is asked to keep the
// program.
constexpr uint8_t CRITICAL_FAIL = 3;

constexpr const char* BANNER =
    "\n"
    "PIXDUMP  CGA Ver 1.4  -- press Ctrl-B to copy the screen to disk\n"
    "PIXDUMP is now installed.\n"
    "\n"
    "The program will copy graphic displays to disk.\n"
    "I/O errors are NOT written to the screen and\n"
    "the default directory is always used.  Make sure \n"
    "there is space available (16384 bytes per file.)\n";

// The handlers' memory, all of it in the near heap of the program's own
// segment, which stays resident.
struct ResidentMemory {
  pc::FarPtr blocks[4];  // 23h, 09h, 08h, 28h
  pc::FarPtr ctrl_c_stack;
  pc::FarPtr stacks[3];  // 09h, 08h, 28h
  pc::FarPtr stack_limit;
  pc::FarPtr file_name;
};

// Gives all the pieces or none: a single failed allocation makes the whole result empty, so the
// caller never sees a partly filled record.
std::optional<ResidentMemory> allocate_memory(pc::runtime::Runtime& runtime) {
  const uint16_t segment = runtime.psp();
  auto near = [&](uint16_t bytes) -> std::optional<pc::FarPtr> {
    // Offset 0 is the near heap's sign of failure.
    const uint16_t at = runtime.near_alloc(bytes);
    if (!at) return std::nullopt;
    return pc::FarPtr{at, segment};
  };
  ResidentMemory memory;
  for (pc::FarPtr& stack : memory.stacks) {
    // 1500 * 5 = 7500 bytes for each of the three stacks, the largest pieces and therefore asked
    // for first.
    const auto at = near(STACK_LEVEL_BYTES * HANDLER_LEVELS);
    if (!at) return std::nullopt;
    stack = *at;
  }
  for (pc::FarPtr& block : memory.blocks) {
    const auto at = near(isr::ISR_BLOCK_BYTES);
    if (!at) return std::nullopt;
    block = *at;
  }
  const auto ctrl_c_stack = near(STACK_LEVEL_BYTES * CTRL_C_LEVELS);
  // Room for one 16-bit word.
  const auto stack_limit = near(2);
  const auto file_name = near(FILE_NAME_BYTES);
  if (!ctrl_c_stack || !stack_limit || !file_name) return std::nullopt;
  memory.ctrl_c_stack = *ctrl_c_stack;
  memory.stack_limit = *stack_limit;
  memory.file_name = *file_name;
  return memory;
}

using CaptureHandler = void (*)(CaptureData&, isr::IsrRegisters&, const isr::IsrBlock&,
                                isr::IsrExit&);

// The C++ handler bound to the installation's record, which it keeps alive
// for as long as the handler stays registered.
isr::IsrHandler bound(const std::shared_ptr<CaptureData>& data, CaptureHandler handler) {
  return [data, handler](isr::IsrRegisters& regs, const isr::IsrBlock& block, isr::IsrExit& exit) {
    handler(*data, regs, block, exit);
  };
}

}  // namespace

// Returns only when the program did not become resident; the exit code tells why.
int install_capture(pc::dos::Process& process, std::shared_ptr<pc::runtime::Runtime> runtime) {
  pc::Cpu& cpu = process.machine().cpu();
  const auto memory = allocate_memory(*runtime);
  if (!memory) return EXIT_NO_STACK;

  auto data = std::make_shared<CaptureData>();
  data->machine = &process.machine();
  data->file_name = memory->file_name;
  data->fail_critical_error = process.add_native("fail critical errors", [](pc::Cpu& c) {
    // The answer in AL makes DOS fail the call, so that the capture gets an error code instead of
    // DOS asking the user.
    c.regs.set_al(CRITICAL_FAIL);
    return pc::NativeReturn::Iret;
  });
  data->indos_flag_address = get_indos_address(cpu);
  // Read before the hooks go in: afterwards the vectors would lead to this program's own handlers,
  // and chaining would never reach the previous ones.
  isr::get_vector(cpu, KEY_VECTOR, data->saved_key_vector);
  isr::get_vector(cpu, TICK_VECTOR, data->saved_tick_vector);
  isr::get_vector(cpu, IDLE_VECTOR, data->saved_idle_vector);

  isr::IsrRuntime isr_runtime = isr::make_isr_runtime(
      cpu,
      [&process](std::string name, pc::NativeRoutine routine) {
        return process.add_native(std::move(name), std::move(routine));
      },
      memory->stack_limit, process.psp());
  // Ctrl-C comes first, so that a break during the later steps finds its handler in place. That
  // handler puts back all three saved vectors, which changes nothing for one not hooked yet. Its
  // stack has one level, the others five, matching the sizes allocated above.
  const struct {
    uint8_t vector;
    CaptureHandler handler;
    const char* identifier;
    pc::FarPtr stack;
    uint16_t levels;
  } hooks[] = {
      {CTRL_C_VECTOR, on_ctrl_c, CTRL_C_ID, memory->ctrl_c_stack, CTRL_C_LEVELS},
      {KEY_VECTOR, on_key, KEY_ID, memory->stacks[0], HANDLER_LEVELS},
      {TICK_VECTOR, on_tick, TICK_ID, memory->stacks[1], HANDLER_LEVELS},
      {IDLE_VECTOR, on_idle, IDLE_ID, memory->stacks[2], HANDLER_LEVELS},
  };
  for (size_t i = 0; i < std::size(hooks); ++i) {
    // The blocks record the program's own segment as the handlers' data.
    cpu.regs.ds = cpu.regs.es = process.psp();
    // The identifier is what a later run of cpixdump searches for behind the key, timer and idle
    // vectors. Each handler gets its own block and stack, but all are bound to the same record.
    isr::install_isr(isr_runtime, hooks[i].vector, bound(data, hooks[i].handler),
                     hooks[i].identifier, memory->blocks[i], hooks[i].stack, STACK_LEVEL_BYTES,
                     hooks[i].levels);
  }

  runtime->print(BANNER);
  // The local pointers end with this function, so the process is given its own hold on the record
  // and the runtime.
  process.keep_alive(data);
  process.keep_alive(runtime);
  stay_resident(cpu, runtime.get(), 0);
  // Reached only if stay_resident comes back, which means DOS did not keep the program.
  return EXIT_STILL_HERE;
}

}  // namespace capture
