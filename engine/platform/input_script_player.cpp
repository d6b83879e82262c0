#include "engine/platform/input_script_player.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/input_injector.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Frame times are sums of a float step; a hair of slack keeps "at 1.0 s" on the frame
// that reads 1.0.
constexpr double kTimeSlack = 1e-6;

std::optional<Vec2> throughMainCamera(Engine& engine, Vec3 world, std::string& why) {
  const RenderService* render = engine.service<RenderService>();
  const Camera* camera = render ? render->mainCamera() : nullptr;
  if (!camera) {
    why =
        "there is no main camera (an enabled Camera on an object tagged MainCamera) to "
        "place it on the screen";
    return std::nullopt;
  }
  const Vec3 s = camera->worldToScreenPoint(world);
  return Vec2{s.x, s.y};
}

}  // namespace

std::optional<Vec2> clickPointOf(Engine& engine, SceneObject& object, std::string& why) {
  if (const auto* rt = object.getComponent<RectTransform>()) return rt->worldRect().center();
  if (const auto* collider = object.getComponent<Collider2D>()) {
    return throughMainCamera(engine, collider->bounds().center, why);
  }
  if (const auto* renderer = object.getComponent<WorldRenderer>()) {
    return throughMainCamera(engine, renderer->bounds().center, why);
  }
  why = "it has no RectTransform, 2D collider or renderer to aim at";
  return std::nullopt;
}

void InputScriptPlayer::play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  releases_.clear();
}

Vec2 InputScriptPlayer::fromTopLeft(Vec2 pixels) const {
  const Screen* screen = engine_.service<Screen>();
  const float height = static_cast<float>(screen ? screen->height() : Screen::kDefaultHeight);
  return {pixels.x, height - pixels.y};
}

std::optional<Vec2> InputScriptPlayer::resolve(const InputAction& action) {
  const std::string where =
      "input script \"" + script_.sourceName + "\" line " + std::to_string(action.line) + ": ";
  SceneObject* object = engine_.findByPath(action.path);
  if (!object) {
    engine_.log().error(where + "no object at path \"" + action.path +
                        "\" (a path runs from a root of the loaded scenes, e.g. "
                        "Canvas/Panel/Button); the action is skipped");
    return std::nullopt;
  }
  std::string why;
  auto point = clickPointOf(engine_, *object, why);
  if (!point) {
    engine_.log().error(where + "cannot click \"" + action.path + "\": " + why +
                        "; the action is skipped");
    return std::nullopt;
  }
  if (!object->activeInHierarchy()) {
    engine_.log().warning(where + "\"" + action.path + "\" is inactive; pressing where it is");
  }
  return point;
}

void InputScriptPlayer::fire(const InputAction& action) {
  switch (action.kind) {
    case InputActionKind::Tap:
      injector_.tap(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Down:
      injector_.press(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Move:
      injector_.move(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Up:
      injector_.release(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Click:
      if (auto p = resolve(action)) injector_.tap(*p, action.finger);
      return;
    case InputActionKind::Hold:
      if (auto p = resolve(action)) {
        injector_.press(*p, action.finger);
        releases_.push_back({action.atSeconds + action.holdSeconds, action.finger, *p});
      }
      return;
  }
}

void InputScriptPlayer::update() {
  const double now = engine_.time().time() + kTimeSlack;
  while (next_ < script_.actions.size() && script_.actions[next_].atSeconds <= now) {
    fire(script_.actions[next_++]);
  }
  // Releases in time order; a release due now goes after the presses of this frame.
  std::stable_sort(releases_.begin(), releases_.end(),
                   [](const Release& a, const Release& b) { return a.atSeconds < b.atSeconds; });
  while (!releases_.empty() && releases_.front().atSeconds <= now) {
    injector_.release(releases_.front().pixels, releases_.front().finger);
    releases_.erase(releases_.begin());
  }
}

}  // namespace engine
