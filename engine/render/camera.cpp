/*
 * Maps points between screen pixels, viewport fractions and world units for an orthographic
 * camera, and keeps the camera registered with the render service while enabled. All conversions
 * rest on pixelRect and worldRect, so they follow the screen size, viewport and position at the
 * time of the call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_service.h"

namespace engine {

Rect Camera::pixelRect() const {
  const Screen& screen = engine().screen();
  const float w = static_cast<float>(screen.width());
  const float h = static_cast<float>(screen.height());
  // The edges are clamped, not the size: x 0.5 with width 1 covers 0.5 to 1, which is 640 to 1280
  // on a screen 1280 wide.
  const float x0 = std::clamp(viewport.x, 0.0f, 1.0f);
  const float y0 = std::clamp(viewport.y, 0.0f, 1.0f);
  const float x1 = std::clamp(viewport.xMax(), 0.0f, 1.0f);
  const float y1 = std::clamp(viewport.yMax(), 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // An empty viewport counts as square, which avoids a division by zero and keeps worldRect
  // finite.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::worldRect() const {
  const Vec3 p = transform().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f,
          s.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  const Rect w = worldRect();
  return {w.x + v.x * w.width, w.y + v.y * w.height, transform().position().z + v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  return viewportToWorldPoint(screenToViewportPoint(s));
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Rect w = worldRect();
  const Rect r = pixelRect();
  const float u = w.width > 0 ? (world.x - w.x) / w.width : 0.0f;
  const float v = w.height > 0 ? (world.y - w.y) / w.height : 0.0f;
  return {r.x + u * r.width, r.y + v * r.height, world.z - transform().position().z};
}

void Camera::onEnable() {
  // A set service_ means the camera is already registered, so it is not added twice.
  if (service_) return;
  if (RenderService* s = engine().service<RenderService>()) s->addCamera(*this);
}

void Camera::onDisable() {
  if (service_) service_->removeCamera(*this);
}

// Covers a camera still registered when it is destroyed, so that the service does not keep drawing
// it.
void Camera::onDestroy() {
  if (service_) service_->removeCamera(*this);
}

}  // namespace engine
