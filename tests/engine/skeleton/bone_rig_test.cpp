/*
 * Checks how a BoneRig turns named bones into scene objects and carries changes to those objects
 * back into the skeleton. The fixture plays a chain on "Hero" and adds a rig; each test then steps
 * the engine, so that animation, mirroring and constraints have run before positions are read.
 * PushTip stands for game code that moves a bone's object. Bone positions are read in the
 * skeleton's own space and object positions in the world, so with Hero at x = 10 the same tip
 * reads 1 in one and 11 in the other.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/math/math_utils.h"
#include "engine/core/scene_manager.h"
#include "engine/skeleton/bone_constraint.h"
#include "engine/skeleton/bone_rig.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using namespace engine;
using skeleton_test::chainData;
using skeleton_test::SkeletonTest;

namespace {

/// Moves the tip's object by `offset` (every frame, or only on its first call).
class PushTip : public BoneConstraint {
 public:
  Vec3 offset{0.5f, 0, 0};
  bool once = false;
  int calls = 0;

  // The count goes up before the early return, so it tells how often the rig called, not how often
  // the tip was pushed.
  void constrain(BoneRig& rig) override {
    ++calls;
    if (once && calls > 1) return;
    Transform& t = require(rig.boneObject("tip"), "tip object").transform();
    // The push is relative to where the object stands, so repeated pushes add up unless something
    // puts the object back between frames.
    t.setPosition(t.position() + offset);
  }
};

class BoneRigTest : public SkeletonTest {
 protected:
  // "Hero" at (10, 0) playing "ninety" (mid turned up, so tip rests at (11, 1) in the world)
  // with a rig mirroring mid and tip.
  BoneRigTest() {
    hero = play(chainData(), "ninety");
    hero->transform().setPosition({10, 0, 0});
    rig = hero->object().addComponent<BoneRig>();
    // The names are set after the component is added, and some tests replace them before stepping,
    // so the rig has to read them no earlier than the next frame.
    rig->bones = {"mid", "tip"};
  }

  Vec2 tipInSkeleton() { return hero->skeleton().boneWorldPosition(2); }

  SkeletalAnimation* hero = nullptr;
  BoneRig* rig = nullptr;
};

}  // namespace

TEST_F(BoneRigTest, MirrorsBonesAsChildObjectsNamedLikeThem) {
  e->step();
  SceneObject* mid = rig->boneObject("mid");
  SceneObject* tip = rig->boneObject("tip");
  ASSERT_NE(mid, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(mid->name(), "mid");
  // Root is not among the rig's bones, so mid hangs directly under the hero.
  EXPECT_EQ(mid->parent(), &hero->object());
  EXPECT_EQ(tip->parent(), mid);
  EXPECT_TRUE(approximatelyEqual(tip->transform().position(), {11, 1, 0}));
}

TEST_F(BoneRigTest, AConstraintMovingABoneObjectMovesTheBoneBeforeDrawing) {
  auto* push = hero->object().addComponent<PushTip>();
  EXPECT_EQ(push->rig(), rig);
  std::optional<Vec2> drawnTip;
  // The tip is sampled inside the render phase, since a check after step() could not tell whether
  // the bone moved before or after drawing.
  e->addFrameHook(FramePhase::Render, [&] { drawnTip = tipInSkeleton(); });
  e->step();
  EXPECT_EQ(push->calls, 1);
  ASSERT_TRUE(drawnTip.has_value());
  EXPECT_NEAR(drawnTip->x, 1.5f, 1e-4f);
  EXPECT_NEAR(drawnTip->y, 1.0f, 1e-4f);
}

TEST_F(BoneRigTest, DisablingTheConstraintDetachesIt) {
  auto* push = hero->object().addComponent<PushTip>();
  e->step();
  push->setEnabled(false);
  EXPECT_FALSE(rig->isAttached(*push));
  EXPECT_EQ(push->rig(), nullptr);
  EXPECT_EQ(rig->attachedCount(), 0u);
  e->step();
  EXPECT_EQ(push->calls, 1);
  // The animation has the tip back where it rests.
  EXPECT_NEAR(tipInSkeleton().x, 1.0f, 1e-4f);
  push->setEnabled(true);
  EXPECT_TRUE(rig->isAttached(*push));
}

TEST_F(BoneRigTest, ConstraintsEnabledBeforeTheRigAttachWhenItIsEnabled) {
  SceneObject* other = e->createObject("Other");
  auto* push = other->addComponent<PushTip>();
  // "Other" has no rig above it yet; the constraint is picked up later, when the rig is enabled
  // with "Other" among its children.
  EXPECT_EQ(push->rig(), nullptr);
  other->setParent(&hero->object());
  rig->setEnabled(false);
  rig->setEnabled(true);
  EXPECT_EQ(push->rig(), rig);
}

TEST_F(BoneRigTest, OverrideBonesKeepTheirPlaceAndDriveTheirBones) {
  rig->bones = {"mid"};
  rig->overrideBones = {"tip"};
  auto* push = hero->object().addComponent<PushTip>();
  push->once = true;
  e->runFrames(3);
  // Three calls but one push: a tip reset by the animation would read 1.0, and one pushed each
  // time 2.5.
  EXPECT_EQ(push->calls, 3);
  // Moved once, the tip stays moved while the animation keeps posing its parent.
  EXPECT_NEAR(tipInSkeleton().x, 1.5f, 1e-4f);
  EXPECT_NEAR(tipInSkeleton().y, 1.0f, 1e-4f);
  // Its object follows its parent's: moving the character carries the tip along.
  hero->transform().setPosition({20, 0, 0});
  e->step();
  EXPECT_NEAR(tipInSkeleton().x, 1.5f, 1e-4f);
}

TEST_F(SkeletonTest, ARigFromSceneDataUsesTheBoneObjectsTheSceneHolds) {
  e->assets().put<SkeletonData>("skeletons/chain", chainData());
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "Hero", "components": [
       {"type": "SkeletalAnimation", "skeletonData": "skeletons/chain",
        "animationName": "ninety"},
       {"type": "BoneRig", "bones": ["mid"], "overrideBones": ["tip"]}],
     "children": [{"name": "mid", "children": [{"name": "tip", "position": [1, 0.5]}]}]}
  ]})");
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(scene, "RigScene"));
  e->step();
  SceneObject* hero = e->findObject("Hero");
  ASSERT_NE(hero, nullptr);
  auto* rig = hero->getComponent<BoneRig>();
  // Still one child: the rig took the scene's "mid" instead of making a second one.
  EXPECT_EQ(hero->childCount(), 1u);
  EXPECT_EQ(rig->boneObject("tip"), e->findByPath("Hero/mid/tip"));
  // The scene put the tip 1 right and 0.5 up of mid's object, which follows the bone at
  // (1, 0): the tip bone is driven there.
  const Vec2 tip = hero->getComponent<SkeletalAnimation>()->skeleton().boneWorldPosition(2);
  // "ninety" turns the mid bone, yet the offset (1, 0.5) is added unturned: (1, 0) + (1, 0.5) =
  // (2, 0.5). A turned mid object would put the tip at (0.5, 1).
  EXPECT_NEAR(tip.x, 2.0f, 1e-4f);
  EXPECT_NEAR(tip.y, 0.5f, 1e-4f);
}

TEST_F(BoneRigTest, AnUnknownBoneNameIsReportedOnce) {
  rig->bones = {"mid", "tail"};
  e->runFrames(3);
  // Three frames ran with the bad name, but the error is logged once, and the known bone is still
  // mirrored.
  EXPECT_EQ(e.logged().count(LogLevel::Error, "has no bone \"tail\"; known: root, mid, tip"), 1);
  EXPECT_NE(rig->boneObject("mid"), nullptr);
}

TEST_F(SkeletonTest, ARigWithoutASkeletonSaysOnceWhatToAdd) {
  SceneObject* o = e->createObject("Lonely");
  o->addComponent<BoneRig>()->bones = {"mid"};
  e->runFrames(3);
  EXPECT_EQ(e.logged().count(LogLevel::Error,
                             "Lonely (BoneRig): no SkeletalAnimation or SkeletonGraphic"),
            1);
}
