/*
 * Converts the window renderer setting between text and enum, and recognises OpenGL renderer
 * strings that mean drawing on the CPU. The functions keep no state.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// Matching is exact and case-sensitive: "GPU" or "gpu " gives nullopt.
std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
  if (text == "auto") return RendererChoice::Auto;
  if (text == "gpu") return RendererChoice::Gpu;
  if (text == "software") return RendererChoice::Software;
  return std::nullopt;
}

std::string_view rendererChoiceName(RendererChoice choice) {
  switch (choice) {
    case RendererChoice::Gpu:
      return "gpu";
    case RendererChoice::Software:
      return "software";
    case RendererChoice::Auto:
      break;
  }
  // Auto leaves the switch to end here, so a value outside the enum also reads "auto".
  return "auto";
}

bool isSoftwareOpenGl(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kSoftware[] = {"llvmpipe",    "softpipe",
                                                   "swrast",      "software rasterizer",
                                                   "swiftshader", "microsoft basic render"};
  // A substring is enough: "llvmpipe (LLVM, 256 bits)" matches.
  return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace engine
