/*
 * Plays the MgSpaceRocket scene with taps and drags, and calls the controller directly where a
 * test needs many stickers or an exact start. A sticker appears under Stickers and moves under
 * Rocket when it is dropped on it; one that is replaced, pushed out by newer ones or dropped
 * during the flight goes away and is removed after about leaveSeconds. Tests that expect such a
 * removal hold the sticker by Handle, which turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runner/click_point.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_shake.h"
#include "game/games/spacerocket/game_controller_space_rocket.h"
#include "game/input/drag_scene_object.h"
#include "game/model/multilanguage_manager.h"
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
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Returns a value, so it cannot use ASSERT_TRUE: without a click point it records a failure and
  // hands back a default Vec2, and the caller carries on with the test already failed.
  Vec2 aim(SceneObject& o) {
    std::string why;
    const auto p = clickPointOf(*e, o, why);
    EXPECT_TRUE(p) << why;
    return p.value_or(Vec2{});
  }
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
      e.move(from + (to - from) * (static_cast<float>(i) / 10));
      e->step();
    }
    e.release(to);
    e->step();
    e->step();  // the lab sees the drag has ended
  }
  // Loose stickers come first, then those on the rocket, so a sticker that gets stuck can move to
  // another index; take the pointers before dragging. Doomed objects are skipped because they can
  // still be listed among the children. Each live child of Rocket is taken for a sticker.
  std::vector<SceneObject*> stickers() {
    std::vector<SceneObject*> out;
    for (const auto& c : at("Stickers").children())
      if (!c->isDoomed()) out.push_back(c.get());
    for (const auto& c : at("Rocket").children())
      if (!c->isDoomed()) out.push_back(c.get());
    return out;
  }
  // Looks at root objects only and goes by name, so an effect placed under a parent would not be
  // counted.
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
  // With item 2 in the middle, item 0 is two steps of 180 px away, 360 px, and keeps its normal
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
  const Vec3 camRest = at("Main Camera").transform().localPosition();

  tap(at("LaunchButton"));
  e->runFor(0.2);  // the button's press feedback first, then its action
  EXPECT_TRUE(game->isFlying());
  auto* shake = at("Main Camera").getComponent<game::CameraShake>();
  EXPECT_FALSE(shake->isShaking()) << "the countdown comes first";
  // Compared without a tolerance: the rocket must not have moved during the countdown, and after
  // the flight it must return to this same position, not just near it.
  EXPECT_EQ(at("Rocket").transform().position(), rest);
  // Comes on top of the 0.2 seconds already run, so the countdown is over by the next check: with
  // three counts of one second, about 3.2 seconds after the tap.
  e->runFor(game->countdownStep * static_cast<float>(game->countdownCount));
  EXPECT_TRUE(at("Game/Launch").getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(shake->isShaking());
  e->runFor(2.2);
  EXPECT_GT(at("Rocket").transform().position().y, rest.y + 12);  // out of view
  EXPECT_GT(sticker->transform().position().y, rest.y + 12);      // the sticker went along
  EXPECT_FALSE(shake->isShaking());
  EXPECT_EQ(at("Main Camera").transform().localPosition(), camRest);  // exactly at rest

  tap(at("LaunchButton"));  // while flying: the button answers, the launch does not restart
  e->runFor(0.5);
  EXPECT_GE(effects(), 1);  // fireworks in the sky
  e->runFor(4);
  EXPECT_FALSE(game->isFlying());
  EXPECT_EQ(at("Rocket").transform().position(), rest);
  e->runFor(3);
  EXPECT_EQ(effects(), 0);  // smoke and fireworks removed themselves
  tap(at("LaunchButton"));  // and it can fly again
  e->runFor(0.2);
  EXPECT_TRUE(game->isFlying());
}

TEST_F(SpaceRocket, TheOldestLooseStickerFloatsAwayWhenTheSkyIsFull) {
  for (int i = 0; i < game->maxStickers; ++i) game->spawnSticker(i % 6);
  e->step();
  Handle<SceneObject> oldest(stickers()[0]);
  const Vec3 from = oldest->transform().position();
  game->spawnSticker(0);
  // The sticker that is leaving no longer counts as loose, though it stays in the scene until
  // leaveSeconds have passed.
  EXPECT_EQ(game->looseStickers(), game->maxStickers);
  EXPECT_FALSE(oldest->getComponent<game::DragSceneObject>()->enabled()) << "out of play";
  e->runFor(game->leaveSeconds / 2);
  ASSERT_TRUE(oldest) << "it floats away, it does not vanish";
  EXPECT_GT(oldest->transform().position().y, from.y + 0.5f);
  EXPECT_LT(oldest->getComponent<SpriteRenderer>()->color.a, 1);
  e->runFor(game->leaveSeconds / 2 + 2.0 / 60);
  EXPECT_FALSE(oldest);
  // Random play stays bounded: many more stickers leave the same number in the scene.
  for (int i = 0; i < 5 * game->maxStickers; ++i) {
    game->spawnSticker(i % 6);
    e->step();
  }
  e->runFor(game->leaveSeconds + 0.1);
  // stickers() counts those still floating off as well, so the wait above has to outlast
  // leaveSeconds before the number can be back at maxStickers.
  EXPECT_EQ(static_cast<int>(stickers().size()), game->maxStickers);
}

TEST_F(SpaceRocket, TheRocketHasAFewPlacesAndANewStickerOnATakenPlaceReplacesTheOldOne) {
  const auto places = static_cast<int>(game->rocketPlaces.size());
  Handle<SceneObject> first;
  for (int round = 0; round < 3; ++round) {
    for (int p = 0; p < places; ++p) {
      // Each round puts a different sticker on a place: place 0 gets numbers 0, 1 and 2. Round 0
      // fills the empty places and the later ones replace what is there.
      game->spawnSticker((p + round) % 6);
      e->runFor(0.3);
      SceneObject* s = at("Stickers").children().back().get();  // the one just popped up
      const Vec3 place =
          at("Rocket").transform().transformPoint(game->rocketPlaces[static_cast<std::size_t>(p)]);
      drag(*s, place.xy());
      if (round == 0 && p == 0) first = Handle<SceneObject>(s);
      EXPECT_EQ(game->stickerAt(p), s) << "round " << round << " place " << p;
    }
    e->runFor(game->leaveSeconds + 0.1);
    EXPECT_EQ(game->stickersOnRocket(), places) << "round " << round;
    // Counts the rocket's children directly, so a replaced sticker that stayed attached would show
    // here even if stickersOnRocket() left it out.
    EXPECT_EQ(static_cast<int>(at("Rocket").children().size()), places) << "none stacked";
  }
  EXPECT_FALSE(first) << "replaced, it floated off and went";
}

TEST_F(SpaceRocket, AStickerDraggedOffTheRocketPeelsOffAndIsLooseAgain) {
  tap(at("Canvas/Carousel/Content/Item1"));
  SceneObject* s = stickers()[0];
  const Vec3 rocket = at("Rocket").transform().position();
  drag(*s, {rocket.x, rocket.y + 2});
  ASSERT_EQ(game->stickersOnRocket(), 1);
  e->runFor(0.3);
  drag(*s, {-6, 1});
  EXPECT_EQ(game->stickersOnRocket(), 0);
  EXPECT_EQ(s->parent(), &at("Stickers"));
  e->runFor(0.3);
  EXPECT_NEAR(s->transform().localScale().x, at("Templates/Sticker1").transform().localScale().x,
              1e-4)
      << "full size again";
}

TEST_F(SpaceRocket, AStickerDroppedWhileTheRocketFliesGoesBackToTheCarousel) {
  tap(at("Canvas/Carousel/Content/Item2"));
  Handle<SceneObject> s(stickers()[0]);
  tap(at("LaunchButton"));
  e->runFor(0.2 + game->countdownStep * static_cast<float>(game->countdownCount) + 1);
  ASSERT_TRUE(game->isFlying());
  // The rocket is in the air, so its position cannot tell where it stood. Only the x of this point
  // is used; the drop itself is at y = -1.
  const Vec3 rest = game->rocketPlaces[0] + Vec3{3.5f, -3.45f, 0};
  drag(*s, {rest.x, -1});  // where the rocket stood
  EXPECT_EQ(game->stickersOnRocket(), 0);
  e->runFor(game->leaveSeconds + 0.1);
  EXPECT_FALSE(s) << "gone back into the carousel";
}

TEST_F(SpaceRocket, DuringTheCountdownTheRocketIsStillOnItsPadAndTakesStickers) {
  tap(at("Canvas/Carousel/Content/Item0"));
  SceneObject* s = stickers()[0];
  // Called directly, without the button's delay, so the countdown starts here. After one step of
  // it isFlying() is already true while isAirborne() is still false. The drag below takes 13
  // frames, about 0.22 seconds, and has to end before lift-off for the sticker to stick.
  game->launch();
  e->runFor(game->countdownStep);
  ASSERT_TRUE(game->isFlying());
  EXPECT_FALSE(game->isAirborne());
  const Vec3 rocket = at("Rocket").transform().position();
  drag(*s, {rocket.x, rocket.y + 2});
  EXPECT_EQ(game->stickersOnRocket(), 1);
  EXPECT_EQ(s->parent(), &at("Rocket"));
}

// The language goes into the test's name too, so it must be unique and made of letters, digits or
// underscores. The words are clip names in spoken order, and their number also sets when lift-off
// is expected.
struct Countdown {
  const char* language;
  std::vector<std::string> words;
};

class SpaceRocketCountdown : public SpaceRocket, public testing::WithParamInterface<Countdown> {};

TEST_P(SpaceRocketCountdown, SpeaksThreeTwoOneInTheChosenLanguageASecondApartThenLiftsOff) {
  const Countdown& c = GetParam();
  ASSERT_NE(game::MultilanguageManager::instance.get(), nullptr);
  game::MultilanguageManager::instance->changeLanguage(std::string(c.language) == "en"
                                                           ? game::MultilanguageManager::ENG
                                                           : game::MultilanguageManager::SPA);
  auto* voice = at("Game/Countdown").getComponent<AudioSource>();
  auto* mixer = e->service<AudioMixer>();
  game->launch();
  // Read before any step, so the first word is due at 0, the next at one countdownStep and the
  // third at two.
  const double start = e->time().time();
  for (std::size_t i = 0; i < c.words.size(); ++i) {
    // Each word in the first frame whose time reaches its second.
    while (mixer->oneShotClips(*voice).empty()) e->step();
    // 1.01 / 60 allows one frame of delay at 60 frames a second plus a little for rounding. The
    // loop at the end of each pass waits for the word to finish, or the next pass would find the
    // same clip again.
    EXPECT_NEAR(e->time().time() - start, static_cast<double>(i) * game->countdownStep, 1.01 / 60)
        << c.words[i];
    EXPECT_EQ(mixer->oneShotClips(*voice)[0]->name(), c.words[i]);
    EXPECT_FALSE(at("Game/Launch").getComponent<AudioSource>()->isPlaying());
    while (!mixer->oneShotClips(*voice).empty()) e->step();
  }
  // Runs for what is left until lift-off, plus half a frame so that rounding does not stop it one
  // frame short: 2.5 seconds into a three-second countdown, that is 0.5 seconds and 0.5 / 60.
  e->runFor(game->countdownStep * static_cast<float>(c.words.size()) - (e->time().time() - start) +
            0.5 / 60);
  EXPECT_TRUE(at("Game/Launch").getComponent<AudioSource>()->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Languages, SpaceRocketCountdown,
                         testing::Values(Countdown{"en", {"three", "two", "one"}},
                                         Countdown{"es", {"tres", "dos", "uno"}}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(SpaceRocket, AnUnknownStickerIsLoggedAndNothingAppears) {
  game->spawnSticker(17);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "no sticker 17"));
  EXPECT_TRUE(stickers().empty());
}
