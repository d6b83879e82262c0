#pragma once

#include "engine/platform/window.h"
#include "engine/render/renderer_choice.h"

namespace engine {

class Engine;

/// How the render room starts: on the platform room's window (its size is the screen size)
/// or on an offscreen target of width x height that draws the same frame. installRender
/// makes the window from it when the engine has none yet.
using RenderDesc = WindowDesc;

/// Registers Camera, SpriteRenderer, TextLabel and ParticleSystem (and the abstract
/// Renderer base), the Sprite, Texture and Font loaders, and the SortingLayers, Gui and
/// RenderService services with the Render frame hook; installs the platform room's window
/// first when the engine has none; renderer picks what draws the window. Safe on a fresh
/// engine.
void installRender(Engine& engine, const RenderDesc& desc = {},
                   RendererChoice renderer = RendererChoice::Auto);

}  // namespace engine
