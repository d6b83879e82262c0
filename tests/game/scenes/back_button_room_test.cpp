// Nothing a child is meant to tap comes near the back button of a game: a finger reaching for
// a star or a key must not leave the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/games/spacerocket/game_controller_space_rocket.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;
constexpr float kRoom = 200;  // design pixels between the back button and anything to tap

// A screen size in pixels, one of the aspect ratios the layout is measured at.
struct Shape {
  int width;
  int height;
};

// A scene and an optional action that brings it to its most crowded state before measuring. An
// empty function means the scene is measured as it loads.
struct Game {
  const char* scene;
  std::function<void(kestro_test::GameTestEngine&)> play;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Game& g, std::ostream* os) {
  *os << g.scene;
}
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

/// Screen pixels (origin bottom-left) of a collider's world bounds.
Rect onScreen(Camera& camera, const Bounds& b) {
  // Only two opposite corners are projected. Taking the minimum and the absolute difference keeps
  // the size positive whichever way round they land.
  const Vec3 lo = camera.worldToScreenPoint(b.min());
  const Vec3 hi = camera.worldToScreenPoint(b.max());
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

// Shortest distance between two rectangles, 0 when they touch or overlap. On each axis at most one
// difference is positive: rectangles 30 apart across and 40 apart upwards are 50 apart.
float gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.0f, a.x - b.xMax(), b.x - a.xMax()});
  const float dy = std::max({0.0f, a.y - b.yMax(), b.y - a.yMax()});
  return std::sqrt(dx * dx + dy * dy);
}

class BackButtonRoom : public testing::TestWithParam<std::tuple<Game, Shape>> {};

}  // namespace

TEST_P(BackButtonRoom, NothingToTapComesWithinTwoHundredDesignPixelsOfIt) {
  const auto& [game, shape] = GetParam();
  kestro_test::GameTestEngine e{kSource / "assets"};
  // Set before the scene loads, so that it is laid out for this shape from its first frame.
  e->screen().setSize(shape.width, shape.height);
  std::ifstream in(kSource / "assets/scenes" / (std::string(game.scene) + ".json"));
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), game.scene));
  e->runFor(0.5);
  if (game.play) game.play(e);

  SceneObject* back = e->findByPath("BackCanvas/BackButton");
  ASSERT_NE(back, nullptr);
  const Rect backRect = back->getComponent<RectTransform>()->worldRect();
  // Distances are measured in screen pixels and divided by this, so the required room means the
  // same on every shape. At a factor of 0.5, 200 design pixels are 100 on screen.
  const float pixelsPerDesignPixel =
      e->findObject("BackCanvas")->getComponent<Canvas>()->scaleFactor();
  Camera* camera = e->service<RenderService>()->mainCamera();
  ASSERT_NE(camera, nullptr);

  // Counts what was measured, so that a scene in which nothing tappable was found fails instead of
  // passing with no comparison made.
  int checked = 0;
  e->forEachRoot([&](SceneObject& root) {
    for (Collider2D* c : root.getComponentsInChildren<Collider2D>()) {
      // Disabled or inactive colliders are passed over, so anything that appears later has to be
      // brought out by the game's play action first.
      if (!c->isActiveAndEnabled()) continue;
      ++checked;
      EXPECT_GE(gap(onScreen(*camera, c->bounds()), backRect) / pixelsPerDesignPixel, kRoom)
          << c->object().path();
    }
    for (Button* b : root.getComponentsInChildren<Button>()) {
      // The back button would measure a gap of 0 to itself.
      if (&b->object() == back || !b->isActiveAndEnabled()) continue;
      ++checked;
      EXPECT_GE(gap(b->getComponent<RectTransform>()->worldRect(), backRect) / pixelsPerDesignPixel,
                kRoom)
          << b->object().path();
    }
  });
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, BackButtonRoom,
    testing::Combine(
        testing::Values(
            Game{"MgPrincessCall", {}}, Game{"MgValmora", {}}, Game{"MgBalloonRide", {}},
            // Every place a new sticker pops up at is taken.
            Game{"MgSpaceRocket",
                 [](kestro_test::GameTestEngine& e) {
                   auto* rocket =
                       e->findObject("Game")->getComponent<game::GameControllerSpaceRocket>();
                   // Indices 0 to 5 put a sticker at each place, and the half second after lets
                   // them appear before the measuring.
                   for (int i = 0; i < 6; ++i) rocket->spawnSticker(i);
                   e->runFor(0.5);
                 }}),
        testing::Values(Shape{1920, 1080}, Shape{2400, 1080}, Shape{1024, 768})),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must be unique, so scene and
      // size are joined as in MgValmora_1024x768.
      const Shape& s = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).scene) + "_" + std::to_string(s.width) + "x" +
             std::to_string(s.height);
    });
