#pragma once

#include <string>

namespace engine {

class Engine;

/// How the render room starts: a window (its size is the screen size) or an offscreen
/// target of width x height that draws the same frame.
struct RenderDesc {
  bool window = false;
  int width = 1280;
  int height = 720;
  std::string title = "Kestro";
  bool resizable = true;
};

/// Registers Camera, SpriteRenderer, TextLabel and ParticleSystem (and the abstract
/// Renderer base), the Sprite, Texture and Font loaders, and the Screen, SortingLayers,
/// Gui and RenderService services with their frame hooks. Safe on a fresh engine.
void installRender(Engine& engine, const RenderDesc& desc = {});

}  // namespace engine
