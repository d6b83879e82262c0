/*
 * Pins down two text functions: one tells from an OpenGL renderer string whether software does the
 * drawing, the other turns a name into a renderer choice.
 */
#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoice, SoftwareOpenGlIsToldFromAGpuByItsRendererString) {
  // The radeonsi string mentions LLVM and is still a GPU, so that word alone cannot decide; an
  // empty string gives false too.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"Software Rasterizer", true},
      {"SwiftShader Device (Subzero)", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa X11 swrast", true},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(isSoftwareOpenGl(name), software) << name;
}

TEST(RendererChoice, ParsesItsThreeNamesAndNothingElse) {
  for (auto c : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Software}) {
    EXPECT_EQ(parseRendererChoice(rendererChoiceName(c)), c);
  }
  // Matching is case-sensitive, and text that is no choice's name, empty text included, gives a
  // false result.
  EXPECT_FALSE(parseRendererChoice("GPU"));
  EXPECT_FALSE(parseRendererChoice("vulkan"));
  EXPECT_FALSE(parseRendererChoice(""));
}

}  // namespace
}  // namespace engine
