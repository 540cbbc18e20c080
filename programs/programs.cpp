// SPDX-License-Identifier: MIT
#include "programs/programs.h"

#include "pc/dos/dos.h"
#include "programs/capture/cpixdump.h"
#include "programs/core/main.h"

namespace programs {

// Binds two command names to their entry functions in the given DOS object, which can then start
// them.
void register_all(pc::dos::Dos& dos) {
  dos.register_program("VELLOMATIC", vellomatic::vellomatic_main);
  dos.register_program("CPIXDUMP", capture::cpixdump_main);
}

}  // namespace programs
