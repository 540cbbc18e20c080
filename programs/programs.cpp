#include "programs/programs.h"

namespace programs {

// The programs are added here as they are built.
void register_all(pc::dos::Dos&) {}

}  // namespace programs
