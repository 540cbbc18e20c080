// SPDX-License-Identifier: MIT
#pragma once
// How the window scales the PC's dots to its pixels (see picture_scaler.h).

namespace host {

enum class Filter { Sharp, Nearest, Smooth };

}  // namespace host
