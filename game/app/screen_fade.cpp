/*
 * Advances and draws a full-screen fade from the GUI pass, and marks where a fade starts and ends.
 * beginCovering opens a fade, onGui then moves alpha_ on each call, and finishUncovered closes it;
 * isActive_ ties the three together.
 */
#include "game/app/screen_fade.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/gui.h"

namespace game {

namespace {

const engine::Texture& blackTexture() {
  static const std::shared_ptr<engine::Texture> black =
      engine::Texture::fromPixels(1, 1, std::vector<engine::Color>{engine::Color::black()}, {});
  return *black;
}

/// The GUI colour keeps its red, green and blue and takes alpha; the GUI depth becomes
/// depth. A fade without a texture draws plain black.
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

}  // namespace

void ScreenFade::onGui() {
  const float step = fadeSpeed * static_cast<float>(fadeDir_) * engine().time().deltaTime();
  // The clamp lands on the limits exactly, which uncovered() relies on: from 0.9 with a step of
  // 0.2 alpha becomes 1, not 1.1.
  alpha_ = std::clamp(alpha_ + step, 0.0f, 1.0f);
  drawScreenFade(engine(), fadeOutTexture, alpha_, drawDepth_);
}

bool ScreenFade::beginCovering(float startAlpha) {
  if (isActive_) return false;
  object().setActive(true);
  isActive_ = true;
  alpha_ = startAlpha;
  return true;
}

void ScreenFade::finishUncovered() {
  // The flag is cleared before the callback runs, so a callback that starts another fade is not
  // refused by beginCovering.
  isActive_ = false;
  object().setActive(false);
  fadeCompleteCallback();
}

}  // namespace game
