/*
 * Checks how FollowPoints walks an object along waypoints at 5 units a second, in its Circle and
 * Restart modes. The walker helper creates the points and an object that starts on activation. The
 * tests then step once to put it on its first waypoint and run for times that match the lengths of
 * the legs. They compare its position, the index of the next waypoint and the number of completion
 * calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/animation/follow_points.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::FollowPoints;

namespace {

class Waypoints : public ::testing::Test {
 protected:
  /// A walker at (0, 0, 2) on waypoints at the given (x, y), moving 5 units a second.
  FollowPoints& walker(const std::vector<Vec2>& at, FollowPoints::TypeTravel travel) {
    SceneObject* o = e->createObject("Walker");
    // Kept inactive until the travel mode and the points are in place, so the component starts
    // with its full path.
    o->setActiveFlagForBuild(false);
    o->transform().setPosition({0, 0, 2});
    auto* f = o->addComponent<FollowPoints>();
    f->typeTravel = travel;
    f->followWithAngle = false;
    for (std::size_t i = 0; i < at.size(); ++i) {
      SceneObject* p = e->createObject("Point" + std::to_string(i));
      // The waypoints' depth differs from the walker's 2 on purpose. Copying a waypoint's z would
      // show up at once.
      p->transform().setPosition({at[i].x, at[i].y, -7});
      f->points.emplace_back(p);
    }
    o->setActive(true);
    return *f;
  }
  Vec3 at(const FollowPoints& f) { return f.object().transform().position(); }
  void expectAt(const FollowPoints& f, Vec2 p) {
    EXPECT_NEAR(at(f).x, p.x, 1e-4);
    EXPECT_NEAR(at(f).y, p.y, 1e-4);
  }
  kestro_test::GameTestEngine e;
};

}  // namespace

TEST_F(Waypoints, APathOfOneWaypointNeverMoves) {
  // A lone waypoint away from the walker shows that it does not even jump there: it stays where it
  // was created and does not count as playing.
  FollowPoints& f = walker({{3, 3}}, FollowPoints::TypeTravel::Circle);
  e->runFor(2);
  EXPECT_EQ(at(f), (Vec3{0, 0, 2}));
  EXPECT_FALSE(f.isPlaying());
}

TEST_F(Waypoints, CircleCallsOnCompleteAtTheLastWaypointThenHeadsBackToTheFirst) {
  FollowPoints& f = walker({{0, 0}, {5, 0}, {5, 5}}, FollowPoints::TypeTravel::Circle);
  int laps = 0;
  f.setOnCompleteCallback([&] { ++laps; });
  e->step();  // the first frame stands it on waypoint 0; it sets off in the next
  e->runFor(1.0);
  expectAt(f, {5, 0});
  // The index names the waypoint it is heading for, not the one it has reached. At (5, 0), point
  // 1, it is already 2, and after the last point it wraps to 0.
  EXPECT_EQ(f.currentWayPoint, 2);
  e->runFor(1.0);
  expectAt(f, {5, 5});
  EXPECT_EQ(laps, 1);
  EXPECT_EQ(f.currentWayPoint, 0);
  e->runFor(0.5);  // on the diagonal back to the start
  EXPECT_LT(at(f).x, 5);
  EXPECT_LT(at(f).y, 5);
  EXPECT_NEAR(at(f).x, at(f).y, 1e-4);
  EXPECT_FLOAT_EQ(at(f).z, 2);  // the depth it was created at, not the waypoints'
}

TEST_F(Waypoints, RestartJumpsBackToTheFirstWaypointAndGoesOnToTheSecond) {
  FollowPoints& f = walker({{-5, 1}, {0, 1}}, FollowPoints::TypeTravel::Restart);
  int laps = 0;
  f.setOnCompleteCallback([&] { ++laps; });
  e->step();
  // The leg of 5 units takes 1 s. In the frame of arrival the callback runs and the walker is
  // already back at (-5, 1).
  e->runFor(1.0);
  EXPECT_EQ(laps, 1);
  expectAt(f, {-5, 1});
  EXPECT_EQ(f.currentWayPoint, 0);
  e->runFor(0.5 + 1.0 / 60);  // one frame stands on the first waypoint again
  expectAt(f, {-2.5f, 1});
}

TEST_F(Waypoints, StopHoldsItWherePlayResumesAndResetGoesBackToTheStart) {
  FollowPoints& f = walker({{0, 0}, {10, 0}}, FollowPoints::TypeTravel::Circle);
  e->step();
  e->runFor(0.5);
  f.Stop();
  const Vec3 held = at(f);
  e->runFor(1);
  EXPECT_EQ(at(f), held);
  f.Play();
  e->runFor(0.2);
  EXPECT_GT(at(f).x, held.x);
  f.Reset();
  // Reset returns to the place where the object was created, depth included, and takes effect
  // without a step.
  EXPECT_EQ(at(f), (Vec3{0, 0, 2}));
}

TEST_F(Waypoints, TurnsToFaceWhereItGoes) {
  // The leg of 10 units takes 2 s, so after 1 s the walker is still on its way up. An angle of 90
  // means that its local x axis points along the path.
  FollowPoints& f = walker({{0, 0}, {0, 10}}, FollowPoints::TypeTravel::Circle);
  f.followWithAngle = true;
  e->step();
  e->runFor(1);
  EXPECT_NEAR(f.object().transform().eulerAngles().z, 90, 0.5);
}
