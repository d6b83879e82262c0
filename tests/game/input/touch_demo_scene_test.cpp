/*
 * Plays the touch demo scene from its own file and checks what a player would see: bursts,
 * animations, scales and positions. The fixture copies the art, loads the scene and lets it run
 * for a second, so tests start from objects at rest. A test finds objects by path, turns them into
 * pixels through the scene's camera, injects a touch or mouse event there and steps the engine
 * before it looks. Slides and drags need a step after each injected move, so that the game sees
 * the finger at each point on the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_service.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/input/button_world.h"
#include "game/input/drag_scene_object.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = KESTRO_SOURCE_DIR;

/// The touch demo scene, loaded from its file with the art it uses copied into the test's
/// asset folder, played with injected touches.
class TouchDemo : public ::testing::Test {
 protected:
  TouchDemo() {
    for (const char* folder : {"sprites/demo", "sprites/touchdemo", "skeletons/demo",
                               "skeletons/touchdemo", "audio/demo"}) {
      fs::create_directories(e.assets().path() / folder);
      // Overwriting lets the copy succeed over files that are already in the test's folder.
      fs::copy(kSource / "assets" / folder, e.assets().path() / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::ifstream file(kSource / "assets/scenes/TouchDemo.json");
    loaded = e->sceneManager().loadSceneFromJson(Json::parse(file), "TouchDemo");
    e->runFor(1);  // the ball settles on the ground
  }

  /// The scene's own camera: the test engine's camera went with the scene it replaced.
  Vec2 pixelAt(Vec2 world) {
    Camera& camera = require(require(e->service<RenderService>(), "render").mainCamera(),
                             "the scene's main camera");
    return camera.worldToScreenPoint(Vec3(world, 0)).xy();
  }
  SceneObject& object(const char* path) { return require(e->findByPath(path), path); }
  // A point that can't be found fails the test with its reason and yields (0, 0), so the test goes
  // on instead of reading an empty optional.
  Vec2 pixelOf(const char* path) {
    std::string why;
    auto p = clickPointOf(*e, object(path), why);
    EXPECT_TRUE(p) << why;
    return p.value_or(Vec2{});
  }
  void tap(const char* path) {
    e.inject().tap(pixelOf(path));
    e->runFrames(2);
  }
  bool bursting(const char* path) {
    return require(object(path).getComponent<ParticleSystem>(), path).isPlaying();
  }
  std::string animationOf(const char* path) {
    return require(object(path).getComponent<SkeletalAnimation>(), path).currentAnimation();
  }

  kestro_test::GameTestEngine e;
  bool loaded = false;
};

}  // namespace

TEST_F(TouchDemo, LoadsCleanlyWithAWorldButtonOfEveryType) {
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, "")) << "no error in the log";
  std::set<game::TypeButtonWorld> types;
  for (auto* b : object("WorldButtons").getComponentsInChildren<game::ButtonWorld>()) {
    // A set drops repeats, so a size of 4 means four different types and not just four buttons.
    types.insert(b->type);
  }
  EXPECT_EQ(types.size(), 4u);
}

TEST_F(TouchDemo, EachWorldButtonFiresItsBurst) {
  for (const char* button : {"WorldButtons/Drum", "WorldButtons/PushButton", "WorldButtons/Flower",
                             "WorldButtons/Chick"}) {
    const std::string burst = std::string(button) + "/Burst";
    tap(button);
    // The burst is read only after the wait, so it must have started and still be playing 0.8 s
    // after the tap's two frames.
    e->runFor(0.8);
    EXPECT_TRUE(bursting(burst.c_str())) << button;
  }
}

TEST_F(TouchDemo, WhileTheChickActsTheOtherButtonsWaitThenWorkAgain) {
  tap("WorldButtons/Chick");
  EXPECT_EQ(animationOf("WorldButtons/Chick"), "button");
  tap("WorldButtons/Drum");
  e->runFor(0.3);
  EXPECT_FALSE(bursting("WorldButtons/Drum/Burst"));
  // Two taps of two frames, then 0.3 s and 0.5 s, make about 0.87 s since the chick was tapped, by
  // which time it is idle.
  e->runFor(0.5);
  EXPECT_EQ(animationOf("WorldButtons/Chick"), "idle");
  tap("WorldButtons/Drum");
  EXPECT_TRUE(bursting("WorldButtons/Drum/Burst"));
}

TEST_F(TouchDemo, AFingerSlidingAcrossTheStarsPopsEachInTurn) {
  const Vec2 first = pixelOf("Touchables/Star1");
  const Vec2 last = pixelOf("Touchables/Star3");
  // The finger lands 120 pixels left of the first star, so the stars are reached by sliding, not
  // by the press.
  e.inject().press(first - Vec2(120, 0));
  e->step();
  for (int i = 0; i <= 20; ++i) {
    // Dividing by 20.0f keeps the fraction: i = 0 is the first star, 10 is halfway and 20 the
    // last, with a frame run at each point.
    e.inject().move(first + (last - first) * (i / 20.0f));
    e->step();
  }
  for (const char* star : {"Touchables/Star1", "Touchables/Star2", "Touchables/Star3"}) {
    EXPECT_TRUE(bursting((std::string(star) + "/Burst").c_str())) << star;
    EXPECT_GT(object(star).transform().localScale().x, 0.66f) << star << " pulses";
  }
}

TEST_F(TouchDemo, AThrownBallKeepsTheFlicksVelocity) {
  SceneObject& ball = object("Draggables/Ball");
  auto* body = ball.getComponent<Rigidbody2D>();
  const Vec2 start = ball.transform().position().xy();
  e.inject().press(pixelAt(start));
  e->step();
  for (int i = 1; i <= 6; ++i) {
    e.inject().move(pixelAt(start + Vec2(0.1f * i, 0.2f * i)));
    e->step();
  }
  // Same point as the sixth move, (0.6, 1.2) from the start, so letting go adds no jump to the
  // speed.
  e.inject().release(pixelAt(start + Vec2(0.6f, 1.2f)));
  e->step();
  const Vec2 v = body->velocity();
  EXPECT_NEAR(v.x, 6, 0.5f) << "0.1 units a frame is 6 units a second";
  EXPECT_NEAR(v.y, 12, 0.5f);
  e->runFor(0.3);
  // 0.6 units of drag plus 0.3 s at 6 units a second is about 2.4, which leaves some room above 2.
  EXPECT_GT(ball.transform().position().x, start.x + 2);
}

TEST_F(TouchDemo, TheDesktopMouseDragsABlockAsFingerTen) {
  // Mouse input stands in for touches here, so desktop mode is set before the first mouse event.
  e->service<Input>()->setDesktop(true);
  SceneObject& block = object("Draggables/RedBlock");
  const Vec2 from = block.transform().position().xy();
  // Grabbing the block at its own position leaves no offset between pointer and block, so it
  // should end where the pointer does, at (0, 0).
  e.inject().injectMouseDown(pixelAt(from));
  e->step();
  e.inject().injectMouseMove(pixelAt({0, 0}));
  e->step();
  e.inject().injectMouseUp(pixelAt({0, 0}));
  e->step();
  EXPECT_NEAR(block.transform().position().x, 0, 0.02f);
  EXPECT_NEAR(block.transform().position().y, 0, 0.02f);
  EXPECT_FALSE(block.getComponent<game::DragSceneObject>()->isTouch());
}

TEST_F(TouchDemo, HoldingTheBubblePadMakesTheFriendWaveAndBlowBubblesUntilReleased) {
  e.inject().press(pixelOf("WorldButtons/BubblePad"));
  e->runFor(0.5);
  EXPECT_EQ(animationOf("Friend"), "wave");
  EXPECT_TRUE(object("Friend/Bubbles").getComponent<ParticleSystem>()->isEmitting());
  e.inject().release();
  // One frame is enough: the wave and the bubbles both stop on the frame that sees the release.
  e->step();
  EXPECT_EQ(animationOf("Friend"), "idle");
  EXPECT_FALSE(object("Friend/Bubbles").getComponent<ParticleSystem>()->isEmitting());
}
