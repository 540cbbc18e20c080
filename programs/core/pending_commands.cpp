#include "programs/core/pending_commands.h"

#include "programs/core/menu.h"

namespace vellomatic {

// The tools that are not built yet wait for the key that ends them.
KeyCode stamp_tool() { return read_key(); }
KeyCode putty_tool() { return read_key(); }
void insert_stamp() {}
KeyCode put_putty_tool() { return 0; }
KeyCode spline_tool() { return read_key(); }
void fat_bits() {}

void reset_pending_commands() {}

}  // namespace vellomatic
