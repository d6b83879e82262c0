/*
 * Drives DragSceneObject with injected touches and checks where the object goes, whether it counts
 * as touched and what its release callback gets. Touches come through TouchHandlerExtended, which
 * the fixture initialises on its engine before it creates any object. Frame order matters
 * throughout: the frame that takes a press just starts the drag, the held frames after it move the
 * object, and a release ends it. Objects with a Rigidbody2D are moved by physics and have their
 * constraints changed, so they get tests of their own.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/input/drag_scene_object.h"
#include "game/input/touch_handler_extended.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::DragSceneObject;
using game::DragType;

namespace {

// Turns a distance per frame into a velocity: one unit in one frame is 60 units per second.
constexpr float kFrame = 1.0f / 60.0f;

class Dragging : public ::testing::Test {
 protected:
  Dragging() { game::TouchHandlerExtended::Init(*e); }

  /// A 2 x 2 box at a world point that a finger can drag.
  DragSceneObject* draggable(Vec2 at, DragType type = DragType::Pivot) {
    SceneObject* o = e->createObject("Box");
    o->transform().setPosition(Vec3(at, 0));
    o->addComponent<BoxCollider2D>()->size = {2, 2};
    auto* d = o->addComponent<DragSceneObject>();
    d->dragType = type;
    return d;
  }
  /// The same with a weightless rigid body, reporting its releases.
  DragSceneObject* body(Vec2 at, BodyConstraints constraints = BodyConstraints::None) {
    DragSceneObject* d = draggable(at);
    auto* rb = d->object().addComponent<Rigidbody2D>();
    // Without gravity the body moves only through the drag, so resting positions can be checked.
    rb->gravityScale = 0;
    rb->constraints = constraints;
    d->setOnEndDragCallback([this](Vec2 v) { releases.push_back(v); });
    return d;
  }
  static Vec2 at(const DragSceneObject* d) { return d->object().transform().position().xy(); }

  kestro_test::GameTestEngine e;
  std::vector<Vec2> releases;
};

void expectNear(Vec2 got, Vec2 want, float tolerance = 0.02f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// Expected positions for an object at the origin that is pressed at (0.5, 0.5) and whose finger
// then goes to (3, -1).
struct FollowCase {
  DragType type;
  Vec2 afterFirstHeldFrame;
  Vec2 afterMove;
};

class DragTypes : public Dragging, public ::testing::WithParamInterface<FollowCase> {};

}  // namespace

TEST_P(DragTypes, TheObjectFollowsItsFingerFromTheFirstPressedEvent) {
  const FollowCase c = GetParam();
  DragSceneObject* d = draggable({0, 0}, c.type);
  e->step();
  e.press({0.5f, 0.5f});
  e->step();
  expectNear(at(d), {0, 0});  // began alone does not move it
  // No new input is injected here: a finger that stays down still gives a pressed event in each
  // frame, and the first of these places the object.
  e->step();
  expectNear(at(d), c.afterFirstHeldFrame);
  e.move({3, -1});
  e->step();
  expectNear(at(d), c.afterMove);
  e.release({4, -2});
  e->step();
  // The release point (4, -2) lies (1, -1) from the last held point, and that last stretch is
  // still applied to the object.
  expectNear(at(d), c.afterMove + Vec2(1, -1));
  EXPECT_FALSE(d->isTouch());
}

// Pivot puts the object's position on the finger, so it jumps to (0.5, 0.5). Delta adds the
// finger's movement: (3, -1) minus (0.5, 0.5) gives (2.5, -1.5).
INSTANTIATE_TEST_SUITE_P(PivotJumpsDeltaKeepsTheGrabOffset, DragTypes,
                         ::testing::Values(FollowCase{DragType::Pivot, {0.5f, 0.5f}, {3, -1}},
                                           FollowCase{DragType::Delta, {0, 0}, {2.5f, -1.5f}}));

TEST_F(Dragging, ASecondFingerOnADraggedObjectDoesNothing) {
  DragSceneObject* d = draggable({0, 0});
  e->step();
  e.press({0, 0}, 0);
  e->step();
  // Finger 1 lands inside the box, moves and lifts, but the drag belongs to finger 0, so neither
  // the position nor the touched state changes.
  e.press({0.5f, 0.5f}, 1);
  e->step();
  e.move({-3, 2}, 1);
  e->step();
  e.release({-3, 2}, 1);
  e->step();
  EXPECT_TRUE(d->isTouch());
  expectNear(at(d), {0, 0});
}

TEST_F(Dragging, AFingerSlidingOntoTheObjectDoesNotPickItUp) {
  DragSceneObject* d = draggable({0, 0});
  e->step();
  // The box ends 1 unit from the origin, so this touch begins outside it. A drag starts from a
  // touch that begins on the collider, not from one that arrives later.
  e.press({4, 4});
  e->step();
  e.move({0, 0});
  e->step();
  e->step();
  EXPECT_FALSE(d->isTouch());
}

// The collider that is hit and the DragSceneObject must sit on the same object.
TEST_F(Dragging, AColliderOnAChildDoesNotStartADragOfItsParent) {
  SceneObject* parent = e->createObject("Parent");
  auto* d = parent->addComponent<DragSceneObject>();
  e->createObject("Child", parent)->addComponent<BoxCollider2D>()->size = {2, 2};
  e->step();
  e.press({0, 0});
  e->step();
  EXPECT_FALSE(d->isTouch());
}

// Unlike ButtonWorld, which ignores a press over a UI element, a drag starts through it.
TEST_F(Dragging, AnObjectUnderAUiElementStillStartsADrag) {
  DragSceneObject* d = draggable({0, 0});
  e.coverScreenWithUi();
  e->step();
  e.press({0, 0});
  e->step();
  EXPECT_TRUE(d->isTouch());
}

TEST_F(Dragging, ACanceledTouchLeavesTheDragToTheNextTouchOfThatFingerWhereverItBegan) {
  DragSceneObject* d = draggable({0, 0});
  e->step();
  e.press({0, 0});
  e->step();
  e.inject().cancel(0);
  e->step();
  EXPECT_TRUE(d->isTouch());
  // Far outside the box, yet the object comes along, because the cancel did not end the drag. Two
  // steps are needed, as the frame of the press moves nothing.
  e.press({-5, 3});
  e->step();
  e->step();
  expectNear(at(d), {-5, 3});
}

TEST_F(Dragging, ARigidBodyIsGrabbedUprightWithOnlyItsRotationFrozenAndReleasedWithNone) {
  DragSceneObject* d = body({0, 0}, BodyConstraints::FreezePositionY);
  auto* rb = d->object().getComponent<Rigidbody2D>();
  // The tilt and the spin give the grab something to undo: both must be 0 after the press. The
  // frozen y is replaced as well, or the body could not follow the finger to y = 3.
  d->object().transform().setEulerAngles({0, 0, 30});
  rb->setAngularVelocity(90);
  e->step();
  e.press({0.2f, 0});
  e->step();
  EXPECT_EQ(rb->constraints, BodyConstraints::FreezeRotation);
  EXPECT_NEAR(rb->rotation(), 0, 1e-4);
  EXPECT_EQ(rb->angularVelocity(), 0);
  e.move({2, 3});
  e->runFrames(3);
  expectNear(rb->position(), {2, 3});  // by the physics engine, the frozen y included
  e.release({2, 3});
  e->step();
  EXPECT_EQ(rb->constraints, BodyConstraints::None) << "the scene's constraint is gone";
  EXPECT_EQ(rb->getBodyType(), BodyType::Dynamic);
}

TEST_F(Dragging, ReleasingAfterHoldingStillReportsZeroVelocityAndTheBodyStaysAtRest) {
  DragSceneObject* d = body({0, 0});
  e->step();
  e.press({0, 0});
  e->step();
  e.move({3, 0});
  e->step();
  // The reported velocity comes from the latest held frames, so the earlier jump of 3 units must
  // no longer count.
  e->runFrames(5);  // held still
  e.release({3, 0});
  e->step();
  // Ten more frames would reveal a body that drifts on after its release.
  e->runFrames(10);
  ASSERT_EQ(releases.size(), 1u);
  expectNear(releases[0], {0, 0}, 1e-3f);
  expectNear(at(d), {3, 0});
  expectNear(d->object().getComponent<Rigidbody2D>()->velocity(), {0, 0}, 1e-3f);
}

TEST_F(Dragging, ReleaseReportsTheFingersVelocityAtTheLastPressedEvent) {
  body({0, 0});
  e->step();
  e.press({0, 0});
  e->step();
  e->step();
  e.move({0.5f, 0.25f});
  e->step();
  // The last pressed event moves the finger from x = 0.5 to 1.5 in one frame, which makes 60 units
  // per second in x and 0 in y. Counting the release point (9, 9) would give 450 in x.
  e.move({1.5f, 0.25f});
  e->step();
  e.release({9, 9});  // the release frame has no pressed event
  e->step();
  ASSERT_EQ(releases.size(), 1u);
  expectNear(releases[0], Vec2(1.0f, 0) / kFrame, 0.5f);
}

TEST_F(Dragging, OnlyObjectsWithARigidBodyCallTheReleaseCallback) {
  DragSceneObject* plain = draggable({0, 0});
  int calls = 0;
  plain->setOnEndDragCallback([&](Vec2) { ++calls; });
  e->step();
  e.press({0, 0});
  e->step();
  e.release({1, 0});
  e->step();
  EXPECT_EQ(calls, 0);
}

TEST_F(Dragging, DestroyingADraggedObjectCallsNoCallbackAndKeepsTheDispatcherWorking) {
  DragSceneObject* d = body({0, 0});
  DragSceneObject* other = draggable({4, 0});
  e->step();
  e.press({0, 0});
  e->step();
  // Destroyed while finger 0 still holds it, so the release that follows finds no object. The
  // press on the other box then shows that touches are still handed out.
  d->object().destroy();
  e->step();
  e.release({0, 0});
  e->step();
  EXPECT_TRUE(releases.empty());
  e.press({4, 0});
  e->step();
  EXPECT_TRUE(other->isTouch());
}
