/*
 * Moves an object past the right edge of the main camera's view, measuring the edge from the
 * screen size and the object from its renderer's bounds.
 */
#include "game/input/take_out_scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/world_renderer.h"

namespace game {

void TakeOutSceneObject::Right(engine::SceneObject& obj) {
  engine::Engine& engine = obj.engine();
  auto* renderer = obj.getComponent<engine::WorldRenderer>();
  auto* render = engine.service<engine::RenderService>();
  engine::Camera* camera = render ? render->mainCamera() : nullptr;
  if (!renderer || !camera) {
    // When both are missing, the message names the renderer, since that is tested first.
    engine.log().error("TakeOutSceneObject.Right: \"" + obj.path() + "\" stays where it is: " +
                       (renderer ? "the scene has no main camera (tag one \"MainCamera\")"
                                 : "it has no renderer to measure (add a SpriteRenderer)"));
    return;
  }
  const float width = static_cast<float>(engine.screen().width());
  const float height = static_cast<float>(engine.screen().height());
  const float rightEdge = camera->screenToWorldPoint({width, height, 0}).x;
  engine::Vec3 p = obj.transform().position();
  // Adding the full width leaves a gap when the position is the object's centre: with the edge at
  // 9.6 and a width of 2, x becomes 11.6 and the left side lies at 10.6, one unit outside.
  p.x = rightEdge + renderer->bounds().size().x;
  obj.transform().setPosition(p);
}

}  // namespace game
