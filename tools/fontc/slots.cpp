// SPDX-License-Identifier: MIT
// The font slots of the program: what each holds at most.

#include "tools/fontc/build_font.h"

namespace fontc {

SlotInfo slot_info(Slot slot) {
  switch (slot) {
    case Slot::Default: return {"default font", 2656};
    case Slot::Elected: return {"elected font", 24000};
    default: return {"stroked font", 8364};
  }
}

void check_fits(const std::vector<uint8_t>& image, Slot slot, const std::string& file) {
  const SlotInfo s = slot_info(slot);
  if (image.size() > s.size)
    throw FontError(file + " is " + std::to_string(image.size()) + " bytes, more than the " +
                    std::to_string(s.size) + " bytes of the " + s.name + " slot");
}

}  // namespace fontc
