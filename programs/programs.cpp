#include "programs/programs.h"

#include "pc/dos/dos.h"
#include "programs/core/main.h"

namespace programs {

void register_all(pc::dos::Dos& dos) {
  dos.register_program("VELLOMATIC", vellomatic::vellomatic_main);
}

}  // namespace programs
