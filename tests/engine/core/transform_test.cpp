/*
 * Turns three nested objects about the z axis, where nested angles simply add up, and reads the
 * lowest one's world angle after each change. Reads and writes alternate because only a value
 * stored by an earlier read can go stale.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace {

using engine::SceneObject;

// World Euler angles of a child are kept between reads: every change above it must show.
TEST(Transform, AChildsWorldAnglesFollowEveryChangeAboveIt) {
  kestro_test::TestEngine e;
  SceneObject* top = e->createObject("Top");
  SceneObject* mid = e->createObject("Mid", top);
  SceneObject* child = e->createObject("Child", mid);
  child->transform().setLocalEulerAngles({0, 0, 10});
  EXPECT_NEAR(child->transform().eulerAngles().z, 10, 1e-4);
  mid->transform().setLocalEulerAngles({0, 0, 20});
  EXPECT_NEAR(child->transform().eulerAngles().z, 30, 1e-4);
  // Written two levels up and as a quaternion, another way in than the Euler setter: 10 + 20 + 40
  // gives 70.
  top->transform().setLocalRotation(engine::Quaternion::fromEuler({0, 0, 40}));
  EXPECT_NEAR(child->transform().eulerAngles().z, 70, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().z, 70, 1e-4);  // read again, unchanged
  child->transform().setLocalEulerAngles({0, 0, 0});
  EXPECT_NEAR(child->transform().eulerAngles().z, 60, 1e-4);

  SceneObject* other = e->createObject("Other");
  other->transform().setLocalEulerAngles({0, 0, 5});
  // With false the child keeps its local angle of 0, so its world angle becomes the new parent's
  // 5.
  child->setParent(other, false);
  EXPECT_NEAR(child->transform().eulerAngles().z, 5, 1e-4);
  top->transform().setLocalEulerAngles({0, 0, 0});  // no longer above it
  EXPECT_NEAR(child->transform().eulerAngles().z, 5, 1e-4);
}

}  // namespace
