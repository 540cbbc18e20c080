// SPDX-License-Identifier: MIT
#include "programs/isr/isr_runtime.h"

#include <stdexcept>
#include <utility>

#include "programs/isr/dispatch_isr.h"

namespace isr {

// Builds the record one program uses to install its interrupt routines, registering its dispatcher
// on the way.
IsrRuntime make_isr_runtime(pc::Cpu& cpu, NativeRegistrar add_native, pc::FarPtr stack_limit,
                            uint16_t psp) {
  if (stack_limit.is_null())
    throw std::invalid_argument("the stack-limit word needs an address in the program's data");
  IsrRuntime runtime{&cpu, std::move(add_native), {}, stack_limit, psp};
  // The parameter was moved into the record above, so registration has to go through
  // runtime.add_native.
  runtime.dispatcher = runtime.add_native(
      "dispatch_isr", [stack_limit](pc::Cpu& c) { return dispatch_isr(c, stack_limit); });
  return runtime;
}

}  // namespace isr
