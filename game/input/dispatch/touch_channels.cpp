#include "game/input/dispatch/touch_channels.h"

#include "engine/core/report_error.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"

namespace game {
namespace {
void call(engine::Log& log, const TouchEventCallback& fn, const char* what, int f, engine::Vec2 p) {
  if (fn) engine::guardedCall(log, what, [&] { fn(f, p); });
}
}  // namespace

void TouchChannels::handleTouch(engine::Log& log, int f, engine::Vec2 p,
                                engine::TouchPhase phase) const {
  using engine::TouchPhase;
  switch (phase) {
    case TouchPhase::Began:
      call(log, touchBeganCallback, "touch began callback", f, p);
      touchBegan.dispatch(log, "touch began listener", f, p);
      break;
    case TouchPhase::Moved:
      touchPressed.dispatch(log, "touch pressed listener", f, p);
      touchMoved.dispatch(log, "touch moved listener", f, p);
      call(log, touchMovedCallback, "touch moved callback", f, p);
      call(log, touchPressedCallback, "touch pressed callback", f, p);
      break;
    case TouchPhase::Stationary:
      touchPressed.dispatch(log, "touch pressed listener", f, p);
      touchStationary.dispatch(log, "touch stationary listener", f, p);
      call(log, touchStationaryCallback, "touch stationary callback", f, p);
      call(log, touchPressedCallback, "touch pressed callback", f, p);
      break;
    case TouchPhase::Ended:
      touchEnded.dispatch(log, "touch ended listener", f, p);
      call(log, touchEndedCallback, "touch ended callback", f, p);
      break;
    case TouchPhase::Canceled:
      break;
  }
}

std::optional<engine::Vec2> touchWorldPoint(engine::Engine& engine, engine::Vec2 screenPixels) {
  auto* render = engine.service<engine::RenderService>();
  engine::Camera* camera = render ? render->mainCamera() : nullptr;
  if (!camera) return std::nullopt;
  return camera->screenToWorldPoint(engine::Vec3(screenPixels, 0)).xy();
}

}  // namespace game
