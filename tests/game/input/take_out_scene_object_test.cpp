/*
 * Checks that TakeOutSceneObject::Right moves an object out past the right edge of the view by its
 * rendered width, and that an object without a renderer stays put and is reported in the log.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/input/take_out_scene_object.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::TakeOutSceneObject;

TEST(TakeOutSceneObject, RightParksTheObjectItsOwnWidthBeyondTheRightEdgeKeepingYAndZ) {
  kestro_test::GameTestEngine e;
  SceneObject* o = e->createObject("Cloud");
  o->transform().setPosition({-2, 1.5f, 3});
  o->transform().setLocalScale({2, 1, 1});
  // 150 x 50 pixels at 100 per unit: 1.5 units wide, 3 at this scale.
  o->addComponent<SpriteRenderer>()->setSprite(
      Sprite::create(Texture::fromPixels(150, 50, std::vector<Color>(150 * 50, Color::white()))));
  // No frame has run yet, so the width must be available from the sprite and the scale at the time
  // of the call.
  TakeOutSceneObject::Right(*o);
  const Vec3 p = o->transform().position();
  // Half the view height times the aspect ratio: 5.4 * 1280 / 720 = 9.6. With the width of 3
  // added, the expected x is 12.6.
  const float rightEdge = 5.4f * 1280.0f / 720.0f;
  EXPECT_NEAR(p.x, rightEdge + 3, 1e-3);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
  EXPECT_FLOAT_EQ(p.z, 3);
}

TEST(TakeOutSceneObject, AnObjectWithoutARendererStaysAndTheLogSaysWhy) {
  kestro_test::GameTestEngine e;
  SceneObject* o = e->createObject("Empty");
  o->transform().setPosition({1, 2, 0});
  TakeOutSceneObject::Right(*o);
  EXPECT_FLOAT_EQ(o->transform().position().x, 1);
  // The message quotes the object's name, so the log tells which object was left in place.
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "\"Empty\" stays where it is"));
}
