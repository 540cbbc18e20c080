// SPDX-License-Identifier: MIT
#pragma once
// The two buttons of the PC's mouse, as hosts and scripts name them.

namespace host {

enum class MouseButton { Left, Right };

}  // namespace host
