// SPDX-License-Identifier: MIT
#include "host/window/picture/renderer_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace host {
namespace {

// Words in the names of rasterizers that run on the processor: Mesa's
// (llvmpipe, softpipe, swrast, swr) and Windows' Basic Render Driver.
constexpr std::string_view SOFTWARE_WORDS[] = {"llvmpipe", "softpipe", "software", "swrast",
                                               "swr ",     "basic render"};

}  // namespace

bool software_gl_renderer(std::string_view gl_renderer) {
  std::string name(gl_renderer);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return std::any_of(std::begin(SOFTWARE_WORDS), std::end(SOFTWARE_WORDS),
                     [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

}  // namespace host
