// SPDX-License-Identifier: MIT
#include "programs/files/disk_state.h"

namespace vellomatic {

DiskState disk_state;

void reset_disk_state() { disk_state = DiskState{}; }

}  // namespace vellomatic
