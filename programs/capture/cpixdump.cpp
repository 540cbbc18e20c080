// SPDX-License-Identifier: MIT
// The command line of cpixdump, and the search for a resident copy through
// the three vectors it hooks: installing, refusing a second copy, or
// removing the copy with "-r".

#include "programs/capture/cpixdump.h"

#include <cctype>
#include <memory>
#include <string>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/runtime.h"
#include "programs/capture/capture_data.h"
#include "programs/capture/install.h"
#include "programs/capture/residency.h"
#include "programs/isr/find_isr.h"
#include "programs/isr/vectors.h"

namespace capture {

namespace {

constexpr const char* USAGE = "usage:  cpixdump [-r]\n";
constexpr const char* DETECTED = "Previous copy of PIXDUMP detected";
constexpr const char* ABORTING = " -- aborting.\n";
constexpr const char* REMOVED = " and successfully removed.\n";
constexpr const char* NOT_REMOVED = " but it can't be removed -- aborting.\n";
constexpr const char* NOT_FOUND = "Previous copy of PIXDUMP not found -- aborting.\n";

bool is_remove_option(const std::string& arg) {
  return arg.size() == 2 && arg[0] == '-' &&
         std::tolower(static_cast<unsigned char>(arg[1])) == 'r';
}

// A resident copy: the three handlers' blocks found behind their vectors,
// with the vectors they replaced and the programs that own them.
struct ResidentCopy {
  struct Hook {
    uint8_t vector;
    const char* identifier;
    pc::FarPtr previous;
    uint16_t owner = 0;
  };
  Hook hooks[3] = {{KEY_VECTOR, KEY_ID, {}, 0},
                   {TICK_VECTOR, TICK_ID, {}, 0},
                   {IDLE_VECTOR, IDLE_ID, {}, 0}};

  bool one_owner() const {
    return hooks[0].owner == hooks[1].owner && hooks[1].owner == hooks[2].owner;
  }
};

// Stops at the first vector that does not lead to the copy.
bool find_resident_copy(pc::Cpu& cpu, ResidentCopy& copy) {
  for (auto& hook : copy.hooks)
    if (isr::find_isr(cpu, hook.vector, hook.identifier, hook.previous, hook.owner) != 0)
      return false;
  return true;
}

int remove_copy(pc::Cpu& cpu, pc::runtime::Runtime& runtime, const ResidentCopy& copy) {
  if (!copy.one_owner()) {
    runtime.print(NOT_REMOVED);
    return EXIT_CANNOT_REMOVE;
  }
  for (const auto& hook : copy.hooks) isr::set_vector(cpu, hook.vector, hook.previous);
  if (free_resident_copy(cpu, copy.hooks[0].owner) != 0) {
    runtime.print(NOT_REMOVED);
    return EXIT_CANNOT_REMOVE;
  }
  runtime.print(REMOVED);
  return EXIT_OK;
}

}  // namespace

int cpixdump_main(pc::dos::Process& process) {
  pc::Cpu& cpu = process.machine().cpu();
  auto runtime = std::make_shared<pc::runtime::Runtime>(cpu);
  bool remove = false;
  for (const std::string& arg : process.args()) {
    if (!is_remove_option(arg)) {
      runtime->print(USAGE);
      return EXIT_USAGE;
    }
    remove = true;
  }
  ResidentCopy copy;
  if (find_resident_copy(cpu, copy)) {
    runtime->print(DETECTED);
    if (!remove) {
      runtime->print(ABORTING);
      return EXIT_OK;
    }
    return remove_copy(cpu, *runtime, copy);
  }
  if (remove) {
    runtime->print(NOT_FOUND);
    return EXIT_OK;
  }
  return install_capture(process, std::move(runtime));
}

}  // namespace capture
