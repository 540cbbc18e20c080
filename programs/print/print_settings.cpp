// SPDX-License-Identifier: MIT
#include "programs/print/print_settings.h"

namespace vellomatic {

PrintSettings print_settings;

void reset_print_settings() { print_settings = PrintSettings{}; }

}  // namespace vellomatic
