/*
 * Fits one shared camera to a wanted aspect ratio and answers questions about the resulting
 * viewport in pixels. onCreate picks the camera and stores it with the ratio in a service held by
 * the engine, then SetCamera computes the viewport and makes or removes the camera behind the
 * bars. The static getters read that same service afresh on each call, so they follow the latest
 * fit and the current screen size.
 */
#include "game/camera/camera_ratio.h"

#include <algorithm>
#include <climits>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/render/render_service.h"
#include "game/camera/camera_fitting.h"
#include "game/camera/fitted_camera.h"
#include "game/helpers/shared_service.h"

namespace game {

namespace {

/// What every CameraRatio of one engine shares: the fitted camera, its bars and the ratio.
struct RatioCamera {
  float wantedAspectRatio = 1.7777778f;
  engine::Handle<engine::Camera> cam;
  engine::Handle<engine::Camera> backgroundCam;
};

// Null both before any CameraRatio has stored a camera and after the stored one is gone; the
// getters below turn that into zeros.
engine::Camera* fittedCamera(const engine::Engine& engine) {
  const RatioCamera* shared = engine.service<RatioCamera>();
  return shared ? shared->cam.get() : nullptr;
}

// Scales viewport fractions to pixels: x 0.125 and width 0.75 on a 1600 by 900 screen give x 200
// and width 1200.
engine::Rect pixels(const engine::Engine& engine, const engine::Camera& c) {
  const engine::Vec2 s = currentScreenSize(engine);
  return {c.viewport.x * s.x, c.viewport.y * s.y, c.viewport.width * s.x, c.viewport.height * s.y};
}

}  // namespace

void CameraRatio::onCreate() {
  // A camera on the same object wins; the main camera is only the fallback.
  engine::Camera* found = getComponent<engine::Camera>();
  if (!found) {
    if (auto* render = engine().service<engine::RenderService>()) found = render->mainCamera();
  }
  if (!found) {
    engine().log().error("No camera available");
    return;
  }
  // SetCamera reads camera and ratio from the shared state, so both are stored first. A
  // CameraRatio created later replaces them for all.
  RatioCamera& shared = sharedService<RatioCamera>(engine());
  shared.cam = found;
  shared.wantedAspectRatio = _wantedAspectRatio;
  SetCamera(engine());
}

engine::Camera* CameraRatio::camera(const engine::Engine& engine) {
  return fittedCamera(engine);
}

engine::Camera* CameraRatio::backgroundCamera(const engine::Engine& engine) {
  const RatioCamera* shared = engine.service<RatioCamera>();
  return shared ? shared->backgroundCam.get() : nullptr;
}

void CameraRatio::SetCamera(engine::Engine& engine) {
  RatioCamera& shared = sharedService<RatioCamera>(engine);
  engine::Handle<engine::Camera>& backgroundCam = shared.backgroundCam;
  engine::Camera* c = shared.cam.get();
  if (!c) {
    engine.log().error(
        "CameraRatio.SetCamera: no live camera to fit (its scene is gone); a CameraRatio in "
        "the loaded scene fits its own camera when created");
    return;
  }
  const engine::Vec2 s = currentScreenSize(engine);
  const RatioViewport fit = cameraRatioViewport(s.x, s.y, shared.wantedAspectRatio);
  // Written before the match test, so a viewport boxed by an earlier fit is also replaced when no
  // bars are needed any more.
  c->viewport = fit.viewport;
  if (fit.matches) {
    if (engine::Camera* bg = backgroundCam.get()) bg->object().destroy();
    backgroundCam.reset();
    return;
  }
  // A live background camera is kept across repeated fits, so they don't pile up. The handle tests
  // false once its camera is gone, and a new one is made.
  if (backgroundCam) return;
  engine::SceneObject* o = engine.createObject("BackgroundCam");
  auto* bg = o->addComponent<engine::Camera>();
  // The lowest possible depth puts this camera behind the fitted one, and the empty culling mask
  // leaves it only its black clear to contribute.
  bg->depth = INT_MIN;
  bg->clearFlags = engine::ClearMode::SolidColor;
  bg->backgroundColor = engine::Color::black();
  bg->cullingMask = engine::LayerMask::nothing();
  backgroundCam = bg;
}

int CameraRatio::screenHeight(const engine::Engine& engine) {
  const engine::Camera* c = fittedCamera(engine);
  return c ? static_cast<int>(pixels(engine, *c).height) : 0;
}

int CameraRatio::screenWidth(const engine::Engine& engine) {
  const engine::Camera* c = fittedCamera(engine);
  return c ? static_cast<int>(pixels(engine, *c).width) : 0;
}

int CameraRatio::xOffset(const engine::Engine& engine) {
  const engine::Camera* c = fittedCamera(engine);
  return c ? static_cast<int>(pixels(engine, *c).x) : 0;
}

int CameraRatio::yOffset(const engine::Engine& engine) {
  const engine::Camera* c = fittedCamera(engine);
  return c ? static_cast<int>(pixels(engine, *c).y) : 0;
}

engine::Rect CameraRatio::screenRect(const engine::Engine& engine) {
  const engine::Camera* c = fittedCamera(engine);
  return c ? pixels(engine, *c) : engine::Rect{};
}

engine::Vec3 CameraRatio::mousePosition(const engine::Engine& engine) {
  const auto* input = engine.service<engine::Input>();
  const engine::Vec2 p = input ? input->mousePosition() : engine::Vec2{};
  // Not clamped: a pointer left of or below the viewport gives negative values. The offsets are
  // whole pixels, truncated.
  return {p.x - static_cast<float>(xOffset(engine)), p.y - static_cast<float>(yOffset(engine)), 0};
}

engine::Vec2 CameraRatio::guiMousePosition(const engine::Engine& engine) {
  const auto* input = engine.service<engine::Input>();
  const engine::Vec2 p = input ? input->guiMousePosition() : engine::Vec2{};
  const engine::Rect r = screenRect(engine);
  // Without a live camera the rectangle is all zero, so the clamp returns (0, 0) wherever the
  // pointer is.
  return {std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height)};
}

}  // namespace game
