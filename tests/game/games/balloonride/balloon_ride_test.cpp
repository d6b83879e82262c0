/*
 * Loads the MgBalloonRide scene into a test engine and judges the game by its results: positions,
 * enabled sprites and colliders, playing sounds and animation names. The fixture's constructor
 * loads the scene, looks up the controller and the path follower, and runs one frame, so a test
 * body starts on a running scene. Game time advances as a test steps the engine, which makes waits
 * such as 0.7 s repeatable. A second fixture builds on the first with star popping and picture
 * counting, for the tests of the five-star round and its reward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/ui/ui_image.h"
#include "game/animation/follow_points.h"
#include "game/animation/parallax.h"
#include "game/games/balloonride/game_controller_balloon_ride.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;
// A star's index is appended to this prefix, so kStar + "0" is the path "Main Camera/Stars/Star0".
const std::string kStar = "Main Camera/Stars/Star";

/// The shipped balloon ride, played through its own controls: taps on the balloon and the
/// stars, a finger for the eyes to follow, and the ride itself to its end.
class BalloonRide : public ::testing::Test {
 protected:
  BalloonRide() {
    e->screen().setSize(384, 216);
    std::ifstream in(kSource / "assets/scenes/MgBalloonRide.json");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgBalloonRide"));
    // The scene has to be loaded before these lookups, and it must hold objects named Game and
    // Balloon. The fixture keeps plain pointers to their components and owns neither.
    game = e->findObject("Game")->getComponent<game::GameControllerBalloonRide>();
    ride = e->findObject("Balloon")->getComponent<game::FollowPoints>();
    e->step();
  }
  // Throws instead of using ASSERT, which needs a function that returns void. Google Test reports
  // the exception as a failure of the running test, with the path in its message.
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Finds the click point once, so the release lands where the press did even if the object moves
  // in the frame between them. Press and release each get a frame of their own. A failed ASSERT
  // here leaves only this helper, not the test that called it.
  void tap(const std::string& path) {
    std::string why;
    const auto p = clickPointOf(*e, at(path), why);
    ASSERT_TRUE(p) << why;
    e.inject().press(*p);
    e->step();
    e.inject().release(*p);
    e->step();
  }
  Vec3 pos(const std::string& path) { return at(path).transform().position(); }
  double now() { return e->time().time(); }

  kestro_test::GameTestEngine e{kSource / "assets"};
  game::GameControllerBalloonRide* game = nullptr;
  game::FollowPoints* ride = nullptr;
};

}  // namespace

TEST_F(BalloonRide, TheBalloonTravelsThePathAndTheCameraFollowsIt) {
  ASSERT_NE(ride, nullptr);
  const float startX = pos("Balloon").x;
  e->runFor(5);
  const Vec3 balloon = pos("Balloon");
  // At 1.6 units a second, 5 s make 8 units, so a travel between 7.5 and 8.5 passes.
  EXPECT_NEAR(balloon.x - startX, 1.6f * 5, 0.5f);  // the speed along a nearly level path
  const Vec3 cam = pos("Main Camera");
  EXPECT_GT(cam.x, balloon.x - 1);  // looking ahead of it, along its way
  EXPECT_LT(cam.x, balloon.x + 3);
  EXPECT_FLOAT_EQ(cam.z, -10);
}

TEST_F(BalloonRide, TheParallaxRowsRideWithTheCameraAndNeverScrollThemselvesTwice) {
  for (const char* row : {"Main Camera/FarHills", "Main Camera/Clouds"}) {
    auto* p = at(row).getComponent<game::Parallax>();
    ASSERT_NE(p, nullptr) << row;
    EXPECT_GE(p->tileObjects().size(), 2u) << row;
    for (const auto& tile : p->tileObjects()) {
      EXPECT_EQ(tile->parent(), &at("Main Camera"));
      // A tile with a Parallax of its own would scroll itself as well as being moved by its row.
      // The row object does carry one, so it cannot itself be in tileObjects().
      EXPECT_EQ(tile->getComponent<game::Parallax>(), nullptr);
    }
  }
}

TEST_F(BalloonRide, TappingTheBalloonMakesItHopAndGiggle) {
  tap("Balloon");
  auto* skeleton = at("Balloon").getComponent<SkeletalAnimation>();
  EXPECT_EQ(skeleton->currentAnimation(), "button");
  EXPECT_TRUE(at("Balloon").getComponent<AudioSource>()->isPlaying());
  e->runFor(0.7);
  EXPECT_EQ(skeleton->currentAnimation(), "idle");
}

TEST_F(BalloonRide, ATappedStarPopsWithASoundAndSparkles) {
  e->runFor(1);
  tap(kStar + "0");
  EXPECT_TRUE(at(kStar + "0").getComponent<AudioSource>()->isPlaying());
  e->runFor(0.05);  // the star's action follows its press feedback
  EXPECT_TRUE(at(kStar + "0/Burst").getComponent<ParticleSystem>()->isPlaying());
  // The star's action must not cut off the sound that the tap started.
  EXPECT_TRUE(at(kStar + "0").getComponent<AudioSource>()->isPlaying());
}

TEST_F(BalloonRide, TheEyesFollowTheFinger) {
  // Local positions leave out the balloon's own travel, so a difference from rest is the eye's
  // movement alone.
  const Vec3 restL = at("Balloon/head/eyeL").transform().localPosition();
  // A finger far to the left and below the balloon.
  const Vec3 balloon = pos("Balloon");
  // The finger stays down from here on. Both finger offsets start from where the balloon was
  // before the press. It rides on by about 3.2 units in the two seconds, so 6 units still keep the
  // finger on the intended side.
  e.press({balloon.x - 6, balloon.y - 2});
  e->runFor(1);
  const Vec3 left = at("Balloon/head/eyeL").transform().localPosition();
  EXPECT_LT(left.x, restL.x - 0.05f);
  EXPECT_LT(left.y, restL.y);
  // Dragged over to the right, the eyes turn that way.
  e.move({balloon.x + 6, balloon.y + 4});
  e->runFor(1);
  const Vec3 right = at("Balloon/head/eyeL").transform().localPosition();
  EXPECT_GT(right.x, restL.x + 0.03f);
  EXPECT_GT(right.y, restL.y);
  // The eye may leave its rest position by 0.07 units at most, with 0.0001 allowed for rounding.
  EXPECT_LE((right - restL).length(), 0.07f + 1e-4f);
}

TEST_F(BalloonRide, EachArrivalEndsInConfettiThatCleansItselfUpAndTheRideStartsAgain) {
  const Vec3 first = pos("Path/P0");
  while (game->rides() == 0) {
    e->step();
    // The limit is in game time, and it turns a ride that never ends into a failure instead of an
    // endless loop.
    ASSERT_LT(now(), 60) << "the balloon never arrived";
  }
  EXPECT_TRUE(e->findObject("Game")->getComponent<AudioSource>()->isPlaying());
  SceneObject& place = at("Main Camera/ConfettiPlace");
  ASSERT_EQ(place.childCount(), 1u);
  // The handle turns false once the object is destroyed, where a plain pointer would dangle. The
  // confetti must still exist after 1 s and be gone after 3 s.
  Handle<SceneObject> confetti(place.child(0));
  EXPECT_NEAR(pos("Balloon").x, first.x, 1e-4);  // back at the start for the next ride
  e->runFor(1);
  EXPECT_TRUE(confetti);
  e->runFor(2);
  EXPECT_FALSE(confetti);
  EXPECT_EQ(place.childCount(), 0u);
}

namespace {

/// The balloon ride's goal, played by taps on its stars.
class BalloonRideStars : public BalloonRide {
 protected:
  /// Taps the first star that is showing (waiting for one to come back when all are
  /// popped); the star's action comes after its press feedback.
  int popAStar() {
    // At 60 frames a second this waits up to 3 s for a star to return.
    for (int frame = 0; frame < 3 * 60; ++frame) {
      for (std::size_t i = 0; i < game->stars.size(); ++i) {
        SceneObject& star = *game->stars[i];
        // A popped star has its collider off until it comes back, so an enabled collider marks a
        // star that can be tapped.
        if (!star.getComponent<Collider2D>()->enabled()) continue;
        tap(star.path());
        e->runFor(0.1);
        return static_cast<int>(i);
      }
      e->step();
    }
    // ADD_FAILURE works in a function that returns a value. The -1 lets a caller stop before using
    // it as an index.
    ADD_FAILURE() << "no star came back";
    return -1;
  }
  int filledPictures() {
    int n = 0;
    for (const auto& picture : game->counter)
      if (picture->sprite.path == game->fullStar.path) ++n;
    return n;
  }
};

}  // namespace

TEST_F(BalloonRideStars, EachPoppedStarFillsThePictureRowAndComesBackElsewhere) {
  ASSERT_EQ(game->counter.size(), 5u);
  EXPECT_EQ(filledPictures(), 0);
  const int popped = popAStar();
  ASSERT_GE(popped, 0);
  SceneObject& star = *game->stars[static_cast<std::size_t>(popped)];
  const Vec3 before = star.transform().localPosition();
  EXPECT_EQ(game->popped(), 1);
  EXPECT_EQ(filledPictures(), 1);
  EXPECT_FALSE(star.getComponent<SpriteRenderer>()->enabled()) << "popped";
  const double poppedAt = now();
  while (!star.getComponent<Collider2D>()->enabled()) {
    e->step();
    ASSERT_LT(now(), poppedAt + 5);
  }
  // poppedAt is read after popAStar has already run 0.1 s past the tap, so that much is taken off
  // the wait. One frame is added and about one frame allowed either way, so the star may return
  // from on time to two frames late.
  EXPECT_NEAR(now() - poppedAt, game->starReturnSeconds - 0.1 + 1.0 / 60, 1.01 / 60);
  EXPECT_NE(star.transform().localPosition(), before) << "back at another place";
  for (const auto& other : game->stars) {
    if (other.get() == &star) continue;
    EXPECT_NE(other->transform().localPosition(), star.transform().localPosition());
  }
}

TEST_F(BalloonRideStars, FiveStarsGiveFireworksACheerAndWellDoneThenANewRound) {
  for (int i = 0; i < 4; ++i) popAStar();
  EXPECT_FALSE(game->rewarding());
  popAStar();
  EXPECT_TRUE(game->rewarding());
  EXPECT_EQ(filledPictures(), 5);
  EXPECT_EQ(at("Main Camera/ConfettiPlace").childCount(), game->fireworksPlaces.size());
  EXPECT_TRUE(at("Game").getComponent<AudioSource>()->isPlaying()) << "the cheer";
  EXPECT_EQ(at("Balloon").getComponent<SkeletalAnimation>()->currentAnimation(), "cheer");
  const auto voices = e->service<AudioMixer>()->oneShotClips(*game->voiceSound);
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0]->name(), "correct");
  // No star counts while the reward runs.
  for (const auto& star : game->stars) game->popStar(static_cast<int>(&star - &game->stars[0]));
  EXPECT_EQ(game->popped(), 5);
  e->runFor(game->rewardSeconds);
  EXPECT_FALSE(game->rewarding());
  EXPECT_EQ(game->rounds(), 1);
  EXPECT_EQ(filledPictures(), 0);
  EXPECT_EQ(at("Balloon").getComponent<SkeletalAnimation>()->currentAnimation(), "idle");
  popAStar();
  EXPECT_EQ(game->popped(), 1) << "the next round counts from one";
}

TEST_F(BalloonRideStars, EveryStarIsABigTargetInTheViewFarFromTheBackButton) {
  const Vec3 cam = pos("Main Camera");
  const Vec2 back{cam.x - 8.3f, cam.y + 4.1f};  // the back button's middle, 100 px a unit
  // Places are offsets from the camera. The first star's radius stands for all of them, and inside
  // the loop the local "at" hides the fixture's at().
  for (const Vec3& place : game->starPlaces) {
    const Vec2 at{cam.x + place.x, cam.y + place.y};
    const float radius = game->stars[0]->getComponent<CircleCollider2D>()->radius;
    EXPECT_GE(2 * radius, 1.2f) << "at least 120 design pixels across";
    // The back button is 170 px across; 200 px of room between it and any star.
    const Vec2 gap = at - back;
    // Subtracting the star's radius and the button's 0.85 (half of 170 px) turns the distance
    // between middles into free room. With a radius of 0.6, the middles must be at least 3.45
    // units apart.
    EXPECT_GE(std::sqrt(gap.x * gap.x + gap.y * gap.y) - radius - 0.85f, 2.0f)
        << place.x << ", " << place.y;
    // Whole on a 4:3 screen, where the view is 14.4 units wide and 10.8 high.
    EXPECT_LE(std::abs(place.x) + radius, 7.2f) << place.x;
    EXPECT_LE(std::abs(place.y) + radius, 5.4f) << place.y;
  }
}
