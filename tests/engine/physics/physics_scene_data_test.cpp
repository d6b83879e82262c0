/*
 * Loads small scenes from JSON and checks that physics components receive the written values, with
 * enums given by name or by number. The first test also queries the world, to show that the loaded
 * values shape the colliders and tie them to their body. The last one shows that a single bad
 * field refuses the scene and leaves no object or collider behind.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

#include "engine/core/json_reader.h"
#include "engine/core/scene_manager.h"

using namespace engine;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, SceneDataSetsBodyAndColliderFieldsByName) {
  const Json scene = Json::parse(R"({"objects": [
    {"name": "Crate", "position": [1, 2], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "constraints": "FreezeRotation",
       "mass": 2.5, "gravityScale": 0.5},
      {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0], "isTrigger": true}],
     "children": [
      {"name": "Lid", "position": [0, 3], "components": [
        {"type": "CircleCollider2D", "radius": 0.25},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}]}]})");
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(scene, "T"));

  SceneObject* crate = e->findByPath("Crate");
  ASSERT_NE(crate, nullptr);
  auto* rb = crate->getComponent<Rigidbody2D>();
  auto* box = crate->getComponent<BoxCollider2D>();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
  EXPECT_EQ(rb->constraints, BodyConstraints::FreezeRotation);
  EXPECT_FLOAT_EQ(rb->mass, 2.5f);
  EXPECT_FLOAT_EQ(rb->gravityScale, 0.5f);
  EXPECT_EQ(box->size, (Vec2{2, 3}));
  EXPECT_EQ(box->offset, (Vec2{0.5f, 0}));
  EXPECT_TRUE(box->isTrigger);
  SceneObject* lid = e->findByPath("Crate/Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_FLOAT_EQ(lid->getComponent<CircleCollider2D>()->radius, 0.25f);
  EXPECT_EQ(lid->getComponent<PolygonCollider2D>()->points.size(), 3u);

  // The box spans x 0.5..2.5 around the offset centre 1.5.
  auto hit = world->pointQuery({2.4f, 2});
  // The crate stands at x = 1, so without the offset its box would end at 2 and the point at 2.4
  // would miss.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, crate);
  EXPECT_EQ(hit->body, rb);
  // The lid is placed relative to the crate, at world (1, 5). The point is about 0.14 away, within
  // the radius of 0.25, and the crate's box ends at y = 3.5, so it cannot answer instead.
  auto lidHit = world->pointQuery({1.1f, 5.1f});
  ASSERT_TRUE(lidHit);
  EXPECT_EQ(lidHit->object, lid);
  // The lid has no body of its own, so its collider counts as part of the crate's body.
  EXPECT_EQ(lidHit->bodyObject, crate);
}

TEST_F(PhysicsTest, ConstraintCombinationsWithoutANameReadAsNumbers) {
  const Json scene = Json::parse(R"({"objects": [{"name": "Slider", "components": [
      {"type": "Rigidbody2D", "constraints": 5}]}]})");
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(scene, "T"));
  auto* rb = e->findByPath("Slider")->getComponent<Rigidbody2D>();
  // The number is the bitwise combination of these two flags, for which the scene format has no
  // single name.
  EXPECT_EQ(rb->constraints, BodyConstraints::FreezePositionX | BodyConstraints::FreezeRotation);
}

TEST_F(PhysicsTest, AnUnknownBodyTypeRefusesTheSceneAtItsPlace) {
  const Json scene = Json::parse(R"({"objects": [{"name": "Crate", "components": [
      {"type": "BoxCollider2D"},
      {"type": "Rigidbody2D", "bodyType": "Floating"}]}]})");
  EXPECT_FALSE(e->sceneManager().loadSceneFromJson(scene, "T"));
  // The path counts from 0, so components/1 is the Rigidbody2D that follows the box.
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "/objects/0/components/1/bodyType"));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "\"Floating\""));
  // The scene itself does not contain this word, so finding it means that the error names a body
  // type that would be accepted.
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "Kinematic"));
  EXPECT_EQ(e->findByPath("Crate"), nullptr);
  // The box comes before the bad component and has nothing wrong with it, so this shows that it
  // does not stay in the world either.
  EXPECT_EQ(world->colliderCount(), 0u);
}
