// SPDX-License-Identifier: MIT
// Which OpenGL renderers the window counts as drawing on the processor (and
// so presents around, through its own surface), by the names they give.
#include <gtest/gtest.h>

#include "host/window/picture/renderer_kind.h"

namespace host {
namespace {

TEST(window, SoftwareRasterizersAreToldByTheirNames) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"Software Rasterizer", true},
      {"Gallium 0.4 on softpipe", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl (NVIDIA GeForce GTX 1080)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(software_gl_renderer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace host
