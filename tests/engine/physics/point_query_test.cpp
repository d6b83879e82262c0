/*
 * Checks which collider a point query finds and when a change to an object becomes visible to it.
 * A table of shapes, poses and points drives one test that compares the world's query, the
 * collider's own overlapPoint and its bounds. The other tests cover the order among overlapping
 * colliders, entering and leaving the world, attached bodies, moves made by code, and shapes that
 * are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

struct ShapeCase {
  // Used as the test's name, so it must be unique and made of letters and digits.
  const char* label;
  std::function<void(SceneObject&)> addShape;
  Vec2 position;
  float angleDeg;
  Vec2 scale;
  // A world position, whereas the sizes and offsets set by addShape are local and still get scaled
  // and turned with the object.
  Vec2 point;
  bool inside;
};

void addBox2x1(SceneObject& o) {
  // Covers x -1..1 and y -0.5..0.5 around its object.
  o.addComponent<BoxCollider2D>()->size = {2, 1};
}
void addUnitCircle(SceneObject& o) {
  o.addComponent<CircleCollider2D>()->radius = 0.5f;
}
void addTriangle(SceneObject& o) {
  // The long side is the line x + y = 2, so (1.2, 1.2) with its sum of 2.4 is outside.
  o.addComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {0, 2}};
}
// An L: the square (1..2, 1..2) is the notch.
void addL(SceneObject& o) {
  o.addComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
}
void addOffsetBox(SceneObject& o) {
  auto* b = o.addComponent<BoxCollider2D>();
  b->size = {1, 1};
  // Puts the box at x 2.5..3.5, so it does not cover the position of its own object.
  b->offset = {3, 0};
}

class PointInShape : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Turned by 45 degrees, (0.6, 0.6) lies 0.85 along the box's long axis, inside its half length of
// 1, while (0.6, -0.6) lies 0.85 across it, beyond 0.5. A circle grows by the larger axis scale in
// both directions: radius 0.5 at scale (1, 3) becomes 1.5, so 1.4 hits and 1.6 misses. An offset
// of 3 lands at 6 when the scale is 2, and at (0, 3) after a quarter turn.
const ShapeCase kShapeCases[] = {
    {"BoxCentre", addBox2x1, {0, 0}, 0, {1, 1}, {0, 0}, true},
    {"BoxNearCorner", addBox2x1, {0, 0}, 0, {1, 1}, {0.99f, 0.49f}, true},
    {"BoxPastItsHeight", addBox2x1, {0, 0}, 0, {1, 1}, {0, 0.6f}, false},
    {"BoxEdgeCounts", addBox2x1, {0, 0}, 0, {1, 1}, {1, 0}, true},
    {"BoxMovedWithItsObject", addBox2x1, {10, -4}, 0, {1, 1}, {10.9f, -4.4f}, true},
    {"BoxOldPlaceIsEmpty", addBox2x1, {10, -4}, 0, {1, 1}, {0, 0}, false},
    {"RotatedBoxStandsUp", addBox2x1, {0, 0}, 90, {1, 1}, {0, 0.9f}, true},
    {"RotatedBoxLostItsWidth", addBox2x1, {0, 0}, 90, {1, 1}, {0.9f, 0}, false},
    {"Box45DegreesCorner", addBox2x1, {0, 0}, 45, {1, 1}, {0.6f, 0.6f}, true},
    {"Box45DegreesOffAxis", addBox2x1, {0, 0}, 45, {1, 1}, {0.6f, -0.6f}, false},
    {"ScaledBoxIsWider", addBox2x1, {0, 0}, 0, {3, 1}, {2.9f, 0}, true},
    {"ScaledBoxEndsAtScaledEdge", addBox2x1, {0, 0}, 0, {3, 1}, {3.1f, 0}, false},
    {"MirroredBoxStillCovers", addBox2x1, {0, 0}, 0, {-1, 1}, {0.9f, 0}, true},
    {"CircleInside", addUnitCircle, {1, 1}, 0, {1, 1}, {1.3f, 1.3f}, true},
    {"CircleOutsideDiagonal", addUnitCircle, {1, 1}, 0, {1, 1}, {1.4f, 1.4f}, false},
    {"CircleScaledByLargerAxis", addUnitCircle, {0, 0}, 0, {1, 3}, {1.4f, 0}, true},
    {"CircleScaledOutside", addUnitCircle, {0, 0}, 0, {1, 3}, {1.6f, 0}, false},
    {"TriangleInside", addTriangle, {0, 0}, 0, {1, 1}, {0.5f, 0.5f}, true},
    {"TriangleBeyondHypotenuse", addTriangle, {0, 0}, 0, {1, 1}, {1.2f, 1.2f}, false},
    {"TriangleRotatedHalfTurn", addTriangle, {0, 0}, 180, {1, 1}, {-0.5f, -0.5f}, true},
    {"TriangleRotatedLeavesOldSide", addTriangle, {0, 0}, 180, {1, 1}, {0.5f, 0.5f}, false},
    {"TriangleScaled", addTriangle, {0, 0}, 0, {2, 2}, {1.9f, 1.9f}, true},
    {"ConcaveArm", addL, {0, 0}, 0, {1, 1}, {1.5f, 0.5f}, true},
    {"ConcaveOtherArm", addL, {0, 0}, 0, {1, 1}, {0.5f, 1.5f}, true},
    {"ConcaveNotchIsEmpty", addL, {0, 0}, 0, {1, 1}, {1.5f, 1.5f}, false},
    {"OffsetMovesTheShape", addOffsetBox, {0, 0}, 0, {1, 1}, {3.2f, 0.2f}, true},
    {"OffsetLeavesTheObject", addOffsetBox, {0, 0}, 0, {1, 1}, {0, 0}, false},
    {"OffsetRotatesWithTheObject", addOffsetBox, {0, 0}, 90, {1, 1}, {0, 3.2f}, true},
    {"OffsetIsScaled", addOffsetBox, {0, 0}, 0, {2, 1}, {6, 0}, true},
};

}  // namespace

TEST_P(PointInShape, IsFoundExactlyWhenInsideTheShape) {
  const ShapeCase& c = GetParam();
  SceneObject* o = place("Shape", c.position, c.angleDeg, c.scale);
  c.addShape(*o);
  auto hit = world->pointQuery(c.point);
  EXPECT_EQ(hit.has_value(), c.inside);
  if (hit) {
    EXPECT_EQ(hit->object, o);
  }
  auto* collider = o->getComponent<Collider2D>();
  EXPECT_EQ(collider->overlapPoint(c.point), c.inside);
  if (c.inside) {
    const Bounds b = collider->bounds();
    // The z comes from the bounds themselves, so only x and y are compared. Points outside the
    // shape are not checked, because a bounding box may contain them, as it does the notch of the
    // L.
    EXPECT_TRUE(b.contains(Vec3(c.point, b.center.z))) << "bounds miss a point inside";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PointInShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, OverlappingCollidersAnswerWithTheOneThatEnteredLast) {
  SceneObject* a = place("A", {0, 0});
  box(a, {2, 2});
  SceneObject* b = place("B", {0.5f, 0});
  b->addComponent<CircleCollider2D>()->radius = 1;
  // The circle covers x -0.5..1.5 on the axis and the box -1..1, so 0.2 lies in both and -0.8 only
  // in the box.
  EXPECT_EQ(hitName({0.2f, 0}), "B");
  EXPECT_EQ(hitName({-0.8f, 0}), "A");  // only A there

  // Re-entering the world makes A the latest.
  a->setActive(false);
  a->setActive(true);
  EXPECT_EQ(hitName({0.2f, 0}), "A");

  auto all = world->pointQueryAll({0.2f, 0});
  ASSERT_EQ(all.size(), 2u);
  // The full list starts with the latest arrival, the same one that the single query picks.
  EXPECT_EQ(all[0].object, a);
  EXPECT_EQ(all[1].object, b);
}

TEST(PhysicsWorld, TheSameSceneAnswersTheSameWayEveryTime) {
  // Three nested colliders built in one order in two fresh engines.
  const auto build = [](kestro_test::TestEngine& eng) {
    installPhysics(*eng);
    for (int i = 0; i < 3; ++i) {
      SceneObject* o = eng->createObject("C" + std::to_string(i));
      // The sizes are 1, 2 and 3 around the same centre, so the point is inside all three and only
      // the order of entry can decide.
      o->addComponent<BoxCollider2D>()->size = {1.0f + i, 1.0f + i};
    }
    auto hit = eng->service<PhysicsWorld>()->pointQuery({0.1f, 0.1f});
    return hit ? hit->object->name() : "";
  };
  kestro_test::TestEngine first;
  // Both engines are alive at once, so their objects have different addresses; an answer that
  // depended on pointer order could differ between them.
  kestro_test::TestEngine second;
  EXPECT_EQ(build(first), "C2");
  EXPECT_EQ(build(second), "C2");
}

TEST_F(PhysicsTest, TriggersAreFoundByPointQueries) {
  SceneObject* o = place("Trigger", {0, 0});
  box(o, {1, 1})->isTrigger = true;
  EXPECT_EQ(hitName({0, 0}), "Trigger");
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreNotFound) {
  SceneObject* parent = place("Parent", {0, 0});
  SceneObject* child = place("Child", {0, 0}, 0, {1, 1}, parent);
  box(child, {1, 1});
  SceneObject* other = place("Other", {5, 0});
  BoxCollider2D* otherBox = box(other, {1, 1});
  ASSERT_EQ(hitName({0, 0}), "Child");

  // The child's own active flag is not touched: being under an inactive parent is enough to take
  // its collider out.
  parent->setActive(false);
  EXPECT_EQ(hitName({0, 0}), "");
  parent->setActive(true);
  EXPECT_EQ(hitName({0, 0}), "Child");

  otherBox->setEnabled(false);
  EXPECT_EQ(hitName({5, 0}), "");
  // Asking the collider directly gives the same answer as the world, so overlapPoint respects the
  // enabled state too.
  EXPECT_FALSE(otherBox->overlapPoint({5, 0}));
  otherBox->setEnabled(true);
  EXPECT_EQ(hitName({5, 0}), "Other");

  // An object inactive from its creation never enters the world.
  SceneObject* hidden = place("Hidden", {9, 0});
  hidden->setActive(false);
  box(hidden, {1, 1});
  EXPECT_EQ(hitName({9, 0}), "");
}

TEST_F(PhysicsTest, ADestroyedObjectIsNotFoundEvenBeforeTheFrameEnds) {
  SceneObject* o = place("Doomed", {0, 0});
  box(o, {1, 1});
  o->destroy();
  // No frame has run since destroy(), so the query must already leave the object out.
  EXPECT_EQ(hitName({0, 0}), "");
  e->step();
  EXPECT_EQ(hitName({0, 0}), "");
  EXPECT_EQ(world->colliderCount(), 0u);
}

TEST_F(PhysicsTest, AHitNamesTheBodyAttachedOnAParentAndItsObject) {
  SceneObject* car = place("Car", {0, 0});
  auto* rb = car->addComponent<Rigidbody2D>();
  // Kinematic, so gravity does not pull the car and its path depends on the velocity alone.
  rb->bodyType = BodyType::Kinematic;
  SceneObject* wheel = place("Wheel", {2, 0}, 0, {1, 1}, car);
  auto* circle = wheel->addComponent<CircleCollider2D>();
  SceneObject* rock = place("Rock", {-5, 0});
  box(rock, {1, 1});

  auto hit = world->pointQuery({2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, circle);
  EXPECT_EQ(hit->object, wheel);
  EXPECT_EQ(hit->body, rb);
  EXPECT_EQ(hit->bodyObject, car);
  EXPECT_EQ(circle->attachedRigidbody(), rb);

  auto bare = world->pointQuery({-5, 0});
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->body, nullptr);
  EXPECT_EQ(bare->bodyObject, nullptr);

  // The wheel rides along with the moving body.
  rb->setVelocity({1, 0});
  e->runFor(1.0);
  // One second at 1 unit per second takes the wheel from x = 2 to x = 3, although only its parent
  // has a body.
  EXPECT_NEAR(wheel->transform().position().x, 3, 1e-4);
  EXPECT_EQ(hitName({3, 0}), "Wheel");
  EXPECT_EQ(hitName({2, 0}), "");
  rb->setVelocity({});

  // Without its body the wheel stands on its own.
  rb->setEnabled(false);
  // No step runs in between, so disabling the body has to detach the collider by the next query.
  hit = world->pointQuery({3, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, nullptr);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, AColliderFollowsItsObjectMovedByCode) {
  SceneObject* o = place("Block", {0, 0});
  BoxCollider2D* b = box(o, {1, 1});
  o->transform().setPosition({4, 4, 0});
  // No physics step runs in this test: each query itself has to pick up the changes made before
  // it.
  EXPECT_EQ(hitName({4, 4}), "Block");
  EXPECT_EQ(hitName({0, 0}), "");

  o->transform().setEulerAngles({0, 0, 45});
  // Half the diagonal of a unit box is about 0.707, so the corner reaches x = 4.707; unturned, the
  // box would end at 4.5.
  EXPECT_EQ(hitName({4.65f, 4}), "Block");  // a corner turned onto the x axis

  b->size = {4, 1};  // fields set by code count at the next query
  // The point is about 1.7 from the centre (4, 4) along the turned long axis, within the half
  // length of 2. The half scale below shortens that to 1, and the same point misses.
  EXPECT_EQ(hitName({2.8f, 2.8f}), "Block");

  o->transform().setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(hitName({2.8f, 2.8f}), "");
}

TEST_F(PhysicsTest, WithoutQuerySyncAMovedColliderIsPickedUpAtTheNextPhysicsStep) {
  // Queries no longer pick up moved transforms by themselves, which the tests with the default
  // setting rely on.
  world->setSyncTransformsOnQuery(false);
  SceneObject* o = place("Block", {0, 0});
  box(o, {1, 1});
  EXPECT_EQ(hitName({0, 0}), "Block");  // entering the world needs no step
  o->transform().setPosition({4, 0, 0});
  EXPECT_EQ(hitName({4, 0}), "");
  runPhysicsSteps(1);
  EXPECT_EQ(hitName({4, 0}), "Block");
}

TEST_F(PhysicsTest, ACrossingPolygonIsRefusedWithOneLogLineNamingItsObject) {
  SceneObject* o = place("Bowtie", {0, 0});
  // The edge from (0, 0) to (1, 1) crosses the one from (1, 0) to (0, 1) at (0.5, 0.5).
  o->addComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  EXPECT_EQ(hitName({0.5f, 0.2f}), "");
  runPhysicsSteps(3);
  // A query and three physics steps have passed by now, yet the refusal is reported once and not
  // at each of them.
  EXPECT_EQ(e.logged().count(LogLevel::Error, "PolygonCollider2D on \"Bowtie\""), 1);
}

TEST_F(PhysicsTest, AZeroScaleColliderIsLeftOutWithAWarning) {
  // A scale of 0 on x flattens the box to a line with no area.
  SceneObject* o = place("Flat", {0, 0}, 0, {0, 1});
  box(o, {1, 1});
  EXPECT_EQ(hitName({0, 0}), "");
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "\"Flat\" is too small"));
  // Being left out is not final: once the scale gives the box a width again, the next query finds
  // it.
  o->transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(hitName({0, 0}), "Flat");
}

namespace physics_test {
namespace {

TEST_F(PhysicsTest, AColliderFollowsAGrandparentMovedOrTurnedAndANewParent) {
  SceneObject* top = place("Top", {0, 0});
  SceneObject* mid = place("Mid", {0, 0}, 0, {1, 1}, top);
  SceneObject* o = place("Block", {1, 0}, 0, {1, 1}, mid);
  box(o, {0.5f, 0.5f});
  EXPECT_EQ(hitName({1, 0}), "Block");
  top->transform().setPosition({3, 0, 0});
  // The block keeps its offset of 1 from Top, so 3 + 1 gives 4.
  EXPECT_EQ(hitName({4, 0}), "Block");
  EXPECT_EQ(hitName({1, 0}), "");
  top->transform().setEulerAngles({0, 0, 90});
  // A quarter turn about Top at (3, 0) carries the offset (1, 0) to (0, 1).
  EXPECT_EQ(hitName({3, 1}), "Block");
  // A new parent elsewhere moves it without any transform being written.
  SceneObject* other = place("Other", {-5, 0});
  // With false the local offset (1, 0) is kept, which puts the block at -5 + 1 = -4.
  o->setParent(other, false);
  EXPECT_EQ(hitName({-4, 0}), "Block");
  EXPECT_EQ(hitName({3, 1}), "");
}

}  // namespace
}  // namespace physics_test
