/*
 * Supplies an empty reset, so calling it changes no state.
 */
#include "programs/core/pending_commands.h"

namespace vellomatic {

void reset_pending_commands() {}

}  // namespace vellomatic
