#pragma once

#include <memory>

#include "engine/core/asset_cache.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
}

namespace game {

/// Draws a fade's texture over the whole screen in the GUI pass: the GUI colour keeps its
/// red, green and blue and takes alpha; the GUI depth becomes depth. A fade without a
/// texture draws plain black.
void drawScreenFade(engine::Engine& engine, const engine::AssetRef<engine::Texture>& texture,
                    float alpha, int depth);

/// Moves a fade's opacity by speed x direction x the frame time, clamped to 0..1.
float stepFadeAlpha(float alpha, float speed, int direction, float frameSeconds);

}  // namespace game
