/*
 * Plays the shipped balloon ride headless and checks what a player would see and hear. The fixture
 * loads the scene on a small 16:9 screen, keeps pointers to the game controller and the path
 * follower, and runs one frame before a test begins. Input arrives either as a tap on an object,
 * through tap, or as a finger at a world point, through press and move. Time is game time, so
 * waiting means running frames with runFor or step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/particle_system.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/animation/follow_points.h"
#include "game/animation/parallax.h"
#include "game/games/balloonride/game_controller_balloon_ride.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

/// The shipped balloon ride, played through its own controls: taps on the balloon and the
/// stars, a finger for the eyes to follow, and the ride itself to its end.
class BalloonRide : public ::testing::Test {
 protected:
  BalloonRide() {
    e->screen().setSize(384, 216);
    std::ifstream in(kSource / "assets/scenes/MgBalloonRide.json");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgBalloonRide"));
    game = e->findObject("Game")->getComponent<game::GameControllerBalloonRide>();
    ride = e->findObject("Balloon")->getComponent<game::FollowPoints>();
    e->step();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  void tap(const std::string& path) {
    std::string why;
    const auto p = clickPointOf(*e, at(path), why);
    // Fatal, since the point is dereferenced next, but it ends just this helper and not the test
    // that called it.
    ASSERT_TRUE(p) << why;
    e.inject().press(*p);
    // The frame between press and release lets the game see the finger down before it sees it
    // lifted.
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
  // 1.6 units a second over 5 seconds makes 8 units; the half unit of slack covers the slopes of
  // the path.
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
      // The tiles hang from the camera and so already move with it. A tile with a Parallax of its
      // own would be shifted a second time, on top of the row's scrolling.
      EXPECT_EQ(tile->parent(), &at("Main Camera"));
      EXPECT_EQ(tile->getComponent<game::Parallax>(), nullptr);
    }
  }
}

TEST_F(BalloonRide, TappingTheBalloonMakesItHopAndGiggle) {
  tap("Balloon");
  auto* skeleton = at("Balloon").getComponent<SkeletalAnimation>();
  EXPECT_EQ(skeleton->currentAnimation(), "button");
  // The sound is checked right after the tap, while the hop needs up to 0.7 seconds to give way to
  // the idle animation again.
  EXPECT_TRUE(at("Balloon").getComponent<AudioSource>()->isPlaying());
  e->runFor(0.7);
  EXPECT_EQ(skeleton->currentAnimation(), "idle");
}

TEST_F(BalloonRide, ATappedStarPopsWithASoundAndSparkles) {
  e->runFor(1);
  tap("Stars/Star0");
  EXPECT_TRUE(at("Stars/Star0").getComponent<AudioSource>()->isPlaying());
  e->runFor(0.05);  // the star's action follows its press feedback
  EXPECT_TRUE(at("Stars/Star0/Burst").getComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(at("Stars/Star0").getComponent<AudioSource>()->isPlaying());
}

TEST_F(BalloonRide, TheEyesFollowTheFinger) {
  const Vec3 restL = at("Balloon/head/eyeL").transform().localPosition();
  // A finger far to the left and below the balloon.
  const Vec3 balloon = pos("Balloon");
  e.press({balloon.x - 6, balloon.y - 2});
  e->runFor(1);
  const Vec3 left = at("Balloon/head/eyeL").transform().localPosition();
  EXPECT_LT(left.x, restL.x - 0.05f);
  EXPECT_LT(left.y, restL.y);
  // Dragged over to the right, the eyes turn that way.
  e.move({balloon.x + 6, balloon.y + 4});
  // The finger stays at a fixed world point while the balloon flies on. Two seconds at about 1.6
  // units bring it some 3.2 units closer, so a point 6 units ahead is still to its right.
  e->runFor(1);
  const Vec3 right = at("Balloon/head/eyeL").transform().localPosition();
  EXPECT_GT(right.x, restL.x + 0.03f);
  EXPECT_GT(right.y, restL.y);
  // The eye may leave its resting place by at most 0.07 units in any direction, which keeps the
  // pupil's travel bounded however far away the finger is.
  EXPECT_LE((right - restL).length(), 0.07f + 1e-4f);
}

TEST_F(BalloonRide, EachArrivalEndsInConfettiThatCleansItselfUpAndTheRideStartsAgain) {
  const Vec3 first = pos("Path/P0");
  // Steps frame by frame to stop on the very frame of the arrival, since the sound, the confetti
  // and the return to the start are all checked there. The limit of 60 game seconds turns a stuck
  // ride into a failure instead of an endless loop.
  while (game->rides() == 0) {
    e->step();
    ASSERT_LT(now(), 60) << "the balloon never arrived";
  }
  EXPECT_TRUE(e->findObject("Game")->getComponent<AudioSource>()->isPlaying());
  SceneObject& place = at("Main Camera/ConfettiPlace");
  ASSERT_EQ(place.childCount(), 1u);
  // The handle turns false once the object is destroyed, so it can be asked later, when a raw
  // pointer would dangle. The confetti must outlive the first second and be gone after the third.
  Handle<SceneObject> confetti(place.child(0));
  EXPECT_NEAR(pos("Balloon").x, first.x, 1e-4);  // back at the start for the next ride
  e->runFor(1);
  EXPECT_TRUE(confetti);
  e->runFor(2);
  EXPECT_FALSE(confetti);
  EXPECT_EQ(place.childCount(), 0u);
}
