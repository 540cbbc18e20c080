#pragma once
// Commands that the text mode and the boxes reach but whose boxes are not
// built yet: each exists under its own name and does nothing, so the keys
// that call them are already dispatched the way they will be. A command
// moves to its own folder (print/, files/, transform/, text/) when its box
// is built, and its line here goes.

#include <cstdint>

#include "programs/core/keys.h"

namespace vellomatic {

void reset_pending_commands();

}  // namespace vellomatic
