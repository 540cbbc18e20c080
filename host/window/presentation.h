// SPDX-License-Identifier: MIT
#pragma once
// How the window puts its picture on the display (see presenter.h).

namespace host {

enum class Presentation { Automatic, Texture, Surface };

}  // namespace host
