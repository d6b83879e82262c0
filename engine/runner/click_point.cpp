/*
 * Finds the screen point at which an input script should click an object. clickPointOf() picks the
 * component to aim at, and world positions then pass through the main camera. When no point can be
 * found, the result is empty and why holds the reason. installClickPoints() hands this search to
 * the script player, which must already be installed.
 */
#include "engine/runner/click_point.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/input_script_player.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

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
  // A UI rectangle's centre is returned without going through the camera.
  if (const auto* rt = object.getComponent<RectTransform>()) return rt->worldRect().center();
  // A collider is preferred to a renderer when the object has both.
  if (const auto* collider = object.getComponent<Collider2D>()) {
    return throughMainCamera(engine, collider->bounds().center, why);
  }
  if (const auto* renderer = object.getComponent<WorldRenderer>()) {
    return throughMainCamera(engine, renderer->bounds().center, why);
  }
  why = "it has no RectTransform, 2D collider or renderer to aim at";
  return std::nullopt;
}

void installClickPoints(Engine& engine) {
  auto* player = engine.service<InputScriptPlayer>();
  if (!player) {
    engine.log().error(
        "input scripts cannot click on objects: the input room is not installed "
        "(call installInput before installClickPoints)");
    return;
  }
  Engine* e = &engine;
  // The finder keeps a pointer to the engine, so the engine must outlive it.
  player->setClickPointFinder(
      [e](SceneObject& object, std::string& why) { return clickPointOf(*e, object, why); });
}

}  // namespace engine
