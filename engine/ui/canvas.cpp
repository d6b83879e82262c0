/*
 * Keeps the canvas registered while it is enabled and fits its rect to the screen. scaleFactor
 * compares the screen with referenceResolution, and fitToScreen uses the result for both size and
 * scale, so that their product is the screen size. Without a CanvasRegistry service, enabling and
 * disabling do nothing here.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

Vec2 screenSize(const Engine& engine) {
  const Screen& s = engine.screen();
  return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

}  // namespace

void Canvas::onCreate() {
  if (!getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

void Canvas::onEnable() {
  if (auto* registry = engine().service<CanvasRegistry>()) registry->add(*this);
}

void Canvas::onDisable() {
  if (auto* registry = engine().service<CanvasRegistry>()) registry->remove(*this);
}

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const Vec2 screen = screenSize(engine());
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
  // Blending logarithms makes halving and doubling equal steps: ratios of 0.5 and 2 with t = 0.5
  // give 2^0 = 1, where a plain average would give 1.25.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

bool Canvas::isRootCanvas() const {
  for (const SceneObject* o = object().parent(); o; o = o->parent()) {
    if (o->getComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::fitToScreen(RectTransform& rect) const {
  const Vec2 screen = screenSize(engine());
  const float scale = scaleFactor();
  rect.anchorMin_ = {0, 0};
  rect.anchorMax_ = {0, 0};
  rect.pivot_ = {0.5f, 0.5f};
  // Dividing by the scale makes up for the local scale set below: a 2560x1440 screen at scale 2
  // gets 1280x720 units.
  rect.sizeDelta_ = screen / scale;
  Transform& t = object().transform();
  t.setLocalScale({scale, scale, 1});
  t.setLocalEulerAngles({0, 0, 0});
  // The pivot is the centre, so the rect goes to the middle of the screen; z keeps its value.
  t.setPosition({screen.x / 2, screen.y / 2, t.position().z});
}

}  // namespace engine
