// SPDX-License-Identifier: MIT
#include "programs/text/text_settings.h"

namespace vellomatic {

// Holds the single copy of the text settings, cursor position and font kind, and restores their
// start values.
TextSettings text_settings;
int16_t text_x = TEXT_X_START;
int16_t text_y = TEXT_Y_START;
FontKind font_kind = DEFAULT_MAP;

void reset_text_settings() {
  text_settings = TextSettings{};
  text_x = TEXT_X_START;
  text_y = TEXT_Y_START;
  font_kind = DEFAULT_MAP;
}

}  // namespace vellomatic
