#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Which backend draws the window. Auto takes the GPU unless its OpenGL is a software one,
/// which costs more CPU than our own rasterizer.
enum class RendererChoice { Auto, Gpu, Software };

/// "auto", "gpu" or "software"; nullopt for anything else.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);
std::string_view rendererChoiceName(RendererChoice choice);

/// True when an OpenGL renderer string (GL_RENDERER) names a rasterizer that runs on the
/// CPU: Mesa's llvmpipe, softpipe and swrast, SwiftShader, Microsoft's basic renderer.
bool isSoftwareOpenGl(std::string_view glRenderer);

}  // namespace engine
