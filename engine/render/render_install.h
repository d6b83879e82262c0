#pragma once

#include <string>

namespace engine {

class Engine;

/// How the render room starts: on a window (its size is the screen size) or on an offscreen
/// target of width x height that draws the same frame. The window itself is the platform
/// room's (see WindowDesc); these fields make one when none is installed yet.
struct RenderDesc {
  bool window = false;
  int width = 1280;
  int height = 720;
  std::string title = "Kestro";
  bool resizable = true;
};

/// Registers Camera, SpriteRenderer, TextLabel and ParticleSystem (and the abstract
/// Renderer base), the Sprite, Texture and Font loaders, and the SortingLayers, Gui and
/// RenderService services with the Render frame hook; installs the platform room's window
/// first when the engine has none. Safe on a fresh engine.
void installRender(Engine& engine, const RenderDesc& desc = {});

}  // namespace engine
