// SPDX-License-Identifier: MIT
#pragma once
// Staying resident and freeing a resident copy.

#include <cstdint>

namespace pc {
class Cpu;
}
namespace pc::runtime {
class Runtime;
}

namespace capture {

// Terminates and stays resident (DOS function 31h) with `code`, keeping the
// paragraphs from the PSP up to the end of the run-time's near heap (the
// heap's segment plus its end, in paragraphs, minus the PSP), or up to
// the word at PSP:0002 when no heap end is known. The environment block
// stays allocated. Returns only when DOS refuses.
void stay_resident(pc::Cpu& cpu, const pc::runtime::Runtime* runtime, uint8_t code);

// Frees the environment block of the copy whose PSP is `psp` (the segment
// at psp:002Ch) and then, when that succeeded, its program block (function
// 49h). 0, or the first DOS error code.
uint16_t free_resident_copy(pc::Cpu& cpu, uint16_t psp);

}  // namespace capture
