/*
 * Plays the space rocket scene from the asset folder and checks what the sticker carousel,
 * dragging and the launch button do to objects, sounds, effects and the camera. The fixture loads
 * the scene and lets it run for half a second; the tests then send simulated presses and step the
 * engine so that frames can react to them. Results are read back through scene paths and object
 * names, so renaming an object in the scene's JSON breaks the tests. The last two tests call
 * spawnSticker directly instead of tapping the carousel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runner/click_point.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_shake.h"
#include "game/games/spacerocket/game_controller_space_rocket.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

/// The shipped space rocket, played through its own controls: the sticker carousel, drags
/// onto the rocket and the big launch button.
class SpaceRocket : public ::testing::Test {
 protected:
  SpaceRocket() {
    e->screen().setSize(480, 270);
    std::ifstream in(kSource / "assets/scenes/MgSpaceRocket.json");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgSpaceRocket"));
    game = e->findObject("Game")->getComponent<game::GameControllerSpaceRocket>();
    e->runFor(0.5);
  }
  // Throws instead of returning null, so a wrong path fails the test with that path in the message
  // rather than through a null dereference.
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Finds where a press would reach the object. A failure here is not fatal: the reason is
  // reported and the caller goes on with a default Vec2.
  Vec2 aim(SceneObject& o) {
    std::string why;
    const auto p = clickPointOf(*e, o, why);
    EXPECT_TRUE(p) << why;
    return p.value_or(Vec2{});
  }
  // Press and release each get their own frame, so the press is seen before the finger is up.
  void tap(SceneObject& o) {
    const Vec2 p = aim(o);
    e.inject().press(p);
    e->step();
    e.inject().release(p);
    e->step();
  }
  /// Carries an object from where it is to a world point, one step of the finger a frame.
  void drag(SceneObject& o, Vec2 to) {
    const Vec2 from = o.transform().position().xy();
    e.press(from);
    e->step();
    for (int i = 1; i <= 10; ++i) {
      // The cast keeps the fraction from being integer division, which would give 0 until the last
      // step. A drag from (0, 0) to (-7, 2) moves by (-0.7, 0.2) a frame.
      e.move(from + (to - from) * (static_cast<float>(i) / 10));
      e->step();
    }
    e.release(to);
    e->step();
    e->step();  // the lab sees the drag has ended
  }
  // Lists loose stickers first, then those on the rocket, leaving out objects already marked for
  // destruction. Dropping a sticker on the rocket can change its index, so tests take their
  // pointers before dragging.
  std::vector<SceneObject*> stickers() {
    std::vector<SceneObject*> out;
    for (const auto& c : at("Stickers").children())
      if (!c->isDoomed()) out.push_back(c.get());
    for (const auto& c : at("Rocket").children())
      if (!c->isDoomed()) out.push_back(c.get());
    return out;
  }
  // Counts by name and among root objects only; an effect placed under a parent would not be seen
  // here.
  int effects() {
    int n = 0;
    e->forEachRoot([&](SceneObject& r) {
      if (!r.isDoomed() &&
          (r.name() == "Sparkle" || r.name() == "Smoke" || r.name() == "Fireworks"))
        ++n;
    });
    return n;
  }

  kestro_test::GameTestEngine e{kSource / "assets"};
  game::GameControllerSpaceRocket* game = nullptr;
};

}  // namespace

TEST_F(SpaceRocket, ATapOnTheCarouselPopsThatStickerUpAtOnceWithASparkleThatGoesAway) {
  ASSERT_NE(game, nullptr);
  tap(at("Canvas/Carousel/Content/Item1"));
  ASSERT_EQ(stickers().size(), 1u);
  EXPECT_EQ(stickers()[0]->name(), "Sticker1");
  EXPECT_TRUE(at("Game/Pop").getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(effects(), 1);
  e->runFor(1.5);
  EXPECT_EQ(effects(), 0);  // the sparkle removed itself
}

TEST_F(SpaceRocket, TheCarouselCentresAndEnlargesTheStickerNearestItsMiddle) {
  e->runFor(0.3);
  // Six stickers 180 px apart, centred: items 2 and 3 straddle the middle; 2 comes first.
  SceneObject& carousel = at("Canvas/Carousel");
  SceneObject& item = at("Canvas/Carousel/Content/Item2");
  EXPECT_NEAR(item.transform().position().x, carousel.transform().position().x, 0.5f);
  EXPECT_GT(item.transform().localScale().x, 1.2f);
  // With item 2 in the middle, item 0 is two spacings away, 2 x 180 = 360 px, and keeps its normal
  // size.
  EXPECT_NEAR(at("Canvas/Carousel/Content/Item0").transform().localScale().x, 1, 1e-3);
}

TEST_F(SpaceRocket, AStickerDroppedOnTheRocketSticksAndOneDroppedBesideStaysLoose) {
  tap(at("Canvas/Carousel/Content/Item0"));
  tap(at("Canvas/Carousel/Content/Item4"));
  ASSERT_EQ(stickers().size(), 2u);
  SceneObject* onRocket = stickers()[0];
  SceneObject* beside = stickers()[1];
  const Vec3 rocket = at("Rocket").transform().position();
  drag(*onRocket, {rocket.x, rocket.y + 3});
  EXPECT_EQ(onRocket->parent(), &at("Rocket"));
  EXPECT_TRUE(at("Game/Stick").getComponent<AudioSource>()->isPlaying());
  drag(*beside, {-7, 2});
  EXPECT_EQ(beside->parent(), &at("Stickers"));
  EXPECT_NEAR(beside->transform().position().x, -7, 0.05f);
  EXPECT_EQ(game->stickersOnRocket(), 1);
}

TEST_F(SpaceRocket, TheLaunchShakesTheCameraFliesTheRocketAwayAndBringsItBackToItsPad) {
  tap(at("Canvas/Carousel/Content/Item3"));
  SceneObject* sticker = stickers()[0];
  const Vec3 rest = at("Rocket").transform().position();
  drag(*sticker, {rest.x, rest.y + 2});
  // Taken before the launch, because the shake must later give back exactly this value.
  const Vec3 camRest = at("Main Camera").transform().localPosition();

  tap(at("LaunchButton"));
  e->runFor(0.2);  // the button's press feedback first, then its action
  EXPECT_TRUE(game->isFlying());
  EXPECT_TRUE(at("Game/Launch").getComponent<AudioSource>()->isPlaying());
  auto* shake = at("Main Camera").getComponent<game::CameraShake>();
  EXPECT_TRUE(shake->isShaking());
  e->runFor(2.2);
  EXPECT_GT(at("Rocket").transform().position().y, rest.y + 12);  // out of view
  EXPECT_GT(sticker->transform().position().y, rest.y + 12);      // the sticker went along
  EXPECT_FALSE(shake->isShaking());
  EXPECT_EQ(at("Main Camera").transform().localPosition(), camRest);  // exactly at rest

  tap(at("LaunchButton"));  // while flying: the button answers, the launch does not restart
  e->runFor(0.5);
  EXPECT_GE(effects(), 1);  // fireworks in the sky
  // About 0.2 + 2.2 + 0.5 + 4 = 6.9 s after the first launch tap, the flight must be over despite
  // the second tap made on the way.
  e->runFor(4);
  EXPECT_FALSE(game->isFlying());
  EXPECT_EQ(at("Rocket").transform().position(), rest);
  e->runFor(3);
  EXPECT_EQ(effects(), 0);  // smoke and fireworks removed themselves
  tap(at("LaunchButton"));  // and it can fly again
  e->runFor(0.2);
  EXPECT_TRUE(game->isFlying());
}

TEST_F(SpaceRocket, TheWorldKeepsAtMostItsNumberOfLooseStickers) {
  // Asks for four stickers more than the limit, with i % 6 cycling through the carousel's six
  // numbers, 0 to 5.
  for (int i = 0; i < game->maxStickers + 4; ++i) game->spawnSticker(i % 6);
  e->step();
  EXPECT_EQ(static_cast<int>(stickers().size()), game->maxStickers);
}

TEST_F(SpaceRocket, AnUnknownStickerIsLoggedAndNothingAppears) {
  game->spawnSticker(17);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "no sticker 17"));
  EXPECT_TRUE(stickers().empty());
}
