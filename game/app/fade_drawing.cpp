/*
 * Holds the opacity step and the full-screen drawing shared by the fade components, which call
 * them one after the other in their GUI pass.
 */
#include "game/app/fade_drawing.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/gui.h"

namespace game {

namespace {

const engine::Texture& blackTexture() {
  // Created on first use and kept for later calls; one pixel is enough, as it is stretched over
  // the screen.
  static const std::shared_ptr<engine::Texture> black =
      engine::Texture::fromPixels(1, 1, std::vector<engine::Color>{engine::Color::black()}, {});
  return *black;
}

}  // namespace

void drawScreenFade(engine::Engine& engine, const engine::AssetRef<engine::Texture>& texture,
                    float alpha, int depth) {
  engine::Gui* gui = engine.service<engine::Gui>();
  if (!gui) return;
  const engine::Screen& screen = engine.screen();
  const engine::Color c = gui->color;
  gui->color = engine::Color{c.r, c.g, c.b, alpha};
  gui->depth = depth;
  const engine::Rect whole{0, 0, static_cast<float>(screen.width()),
                           static_cast<float>(screen.height())};
  if (texture.asset) {
    gui->drawTexture(whole, texture.asset);
  } else {
    gui->drawTexture(whole, blackTexture());
  }
}

float stepFadeAlpha(float alpha, float speed, int direction, float frameSeconds) {
  // At speed 0.8 and a 0.1 s frame, 0.5 rises to 0.58, while 0.95 would pass 1 and is clamped to
  // exactly 1, the value the fades test for.
  return std::clamp(alpha + speed * static_cast<float>(direction) * frameSeconds, 0.0f, 1.0f);
}

}  // namespace game
