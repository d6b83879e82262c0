/*
 * Gives each physics test a fresh engine with physics installed, plus helpers that place objects,
 * give them boxes, advance time and name what lies at a point. The constructor installs physics
 * before it looks up the world, so tests can use both at once.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/test_engine.h"

namespace physics_test {

/// An engine with the physics room installed, and quick ways to place objects.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine::installPhysics(*e);
    world = e->service<engine::PhysicsWorld>();
  }

  engine::SceneObject* place(const std::string& name, engine::Vec2 position, float angleDeg = 0,
                             engine::Vec2 scale = {1, 1}, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = e->createObject(name, parent);
    // The parent is already set here, so position and angle are world values, while the scale is
    // relative to the parent.
    o->transform().setPosition(engine::Vec3(position));
    o->transform().setEulerAngles({0, 0, angleDeg});
    o->transform().setLocalScale({scale.x, scale.y, 1});
    return o;
  }

  engine::BoxCollider2D* box(engine::SceneObject* o, engine::Vec2 size) {
    auto* b = o->addComponent<engine::BoxCollider2D>();
    b->size = size;
    return b;
  }

  /// Steps frames until `steps` more physics steps have run.
  void runPhysicsSteps(int steps) {
    // Measured in fixed time, since frames and physics steps need not match one to one. The tiny
    // amount taken off keeps a rounding error in the sum from costing an extra step.
    const double until = e->time().fixedTime() + steps * e->time().fixedDeltaTime() - 1e-9;
    while (e->time().fixedTime() < until) e->step();
  }

  // An empty string means that nothing was hit, so tests should give their objects names.
  std::string hitName(engine::Vec2 p) {
    auto hit = world->pointQuery(p);
    return hit ? hit->object->name() : "";
  }

  kestro_test::TestEngine e;
  engine::PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
