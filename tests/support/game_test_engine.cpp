/*
 * Extends the plain test engine with the installed rooms, the game's types and a main camera, and
 * turns world points into screen pixels for injected touches. Both constructors and restart go
 * through setUp, because each new engine starts without these.
 */
#include "tests/support/game_test_engine.h"

#include "engine/render/render_service.h"
#include "engine/runner/install_rooms.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/register_game_types.h"

namespace kestro_test {

GameTestEngine::GameTestEngine() {
  setUp();
}

GameTestEngine::GameTestEngine(std::filesystem::path assetRoot) : TestEngine(std::move(assetRoot)) {
  setUp();
}

// The base call replaces the engine, so the rooms, types and camera must be made again on the new
// one.
void GameTestEngine::restart() {
  TestEngine::restart();
  setUp();
}

void GameTestEngine::setUp() {
  engine::RunOptions options;
  options.headless = true;
  engine::installRooms(**this, options);
  game::registerGameTypes(**this);
  engine::SceneObject* cam = (*this)->createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  camera_ = cam->addComponent<engine::Camera>();
  // This is half the visible height: 2 * 5.4 = 10.8 units, or about 66.7 pixels per unit on 720
  // rows.
  camera_->orthographicSize = 5.4f;
}

engine::InputInjector& GameTestEngine::inject() {
  return engine::require((*this)->service<engine::InputInjector>(), "input injector");
}

engine::Camera& GameTestEngine::camera() {
  // A loaded scene brings its own camera; the one made here is gone with the old scene.
  auto* render = (*this)->service<engine::RenderService>();
  engine::Camera* main = render ? render->mainCamera() : nullptr;
  // The handle is used only when the render service reports no main camera.
  return engine::require(main ? main : camera_.get(), "main camera");
}

engine::Vec2 GameTestEngine::pixelAt(engine::Vec2 world) {
  return camera().worldToScreenPoint(engine::Vec3(world, 0)).xy();
}

engine::SceneObject* GameTestEngine::coverScreenWithUi() {
  engine::SceneObject* canvas = (*this)->createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::SceneObject* panel = (*this)->createObject("Panel", canvas);
  auto* rect = panel->addComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the panel exactly as large as its
  // parent.
  rect->setAnchors({0, 0}, {1, 1});
  rect->setSizeDelta({0, 0});
  panel->addComponent<engine::UiImage>();
  return panel;
}

}  // namespace kestro_test
