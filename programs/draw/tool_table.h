// SPDX-License-Identifier: MIT
#pragma once
// The tool table of the graphics mode: for each command that starts a tool,
// its name in the status line, the tool, the style field it sets, whether
// it becomes the tool to resume, and the cursor style it runs with.

#include <cstdint>

#include "programs/core/keys.h"
#include "programs/draw/graphics_state.h"

namespace vellomatic {

// A tool that keeps the graphics mode's cross as its cursor.
inline constexpr int16_t NO_CURSOR_CHANGE = -1;

struct ToolRow {
  KeyCode command;
  const char* name;  // the status line's 20 characters
  KeyCode (*run)();
  int16_t GraphicsState::*style;
  int16_t style_value;
  bool resumes;
  int16_t cursor_style;
};

// The row of a command that starts a tool; nullptr for any other code.
const ToolRow* find_tool(KeyCode command);

}  // namespace vellomatic
