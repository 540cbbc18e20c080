#include "programs/core/pending_commands.h"

namespace vellomatic {

void print_menu() {}
void printer_selection() {}

void reset_pending_commands() {}

}  // namespace vellomatic
