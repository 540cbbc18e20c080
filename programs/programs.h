// SPDX-License-Identifier: MIT
#pragma once
// Registers the programs of this system with DOS under their command names.

namespace pc::dos {
class Dos;
}

namespace programs {

void register_all(pc::dos::Dos& dos);

}  // namespace programs
