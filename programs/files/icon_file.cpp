// The icon file: the icon-file rectangle, 4321, and the rows under it.

#include "programs/files/run_file_command.h"

namespace vellomatic {

void save_icon_file() {}
void load_icon_file() {}

}  // namespace vellomatic
