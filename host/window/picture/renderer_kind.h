// SPDX-License-Identifier: MIT
#pragma once
// Whether an OpenGL renderer, by the name it gives (GL_RENDERER), draws on
// the processor: such a renderer "accelerates" nothing and redraws the whole
// window on the host every frame.

#include <string_view>

namespace host {

bool software_gl_renderer(std::string_view gl_renderer);

}  // namespace host
