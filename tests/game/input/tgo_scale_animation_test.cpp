/*
 * Checks the pulse and the sound that TGOScaleAnimation gives when a finger enters a
 * TouchSceneObject. The fixture initialises the touch handler, then puts collider, touchable,
 * sound and pulse on one object. The tests step once before touching, because in its first frame
 * the component notes the resting scale and sets its own touch callbacks.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "game/input/tgo_scale_animation.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/touch_scene_object.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::TGOScaleAnimation;
using game::TouchSceneObject;

namespace {

class TapPulse : public ::testing::Test {
 protected:
  TapPulse() {
    game::TouchHandlerExtended::Init(*e);
    SceneObject* o = e->createObject("Star");
    // The z scale differs from x and y, so the tests can tell a uniform pulse from a return to the
    // separate original values.
    o->transform().setLocalScale({0.5f, 0.5f, 1});
    o->addComponent<BoxCollider2D>()->size = {4, 4};
    touchable = o->addComponent<TouchSceneObject>();
    sound = o->addComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->clip = {"pop", AudioClip::fromSamples("pop", 8000, 1, std::vector<float>(8000))};
    pulse = o->addComponent<TGOScaleAnimation>();
    pulse->scale = 1.5f;
    pulse->audioSource = sound;
  }
  float scale() const { return touchable->object().transform().localScale().x; }
  float depth() const { return touchable->object().transform().localScale().z; }

  kestro_test::GameTestEngine e;
  TouchSceneObject* touchable = nullptr;
  AudioSource* sound = nullptr;
  TGOScaleAnimation* pulse = nullptr;
};

}  // namespace

TEST_F(TapPulse, EnteringPulsesOutToScaleAndBackInHalfASecondAndPlaysTheSound) {
  e->step();
  e.press({0, 0});
  e->step();
  EXPECT_TRUE(sound->isPlaying());
  e->runFor(0.25);
  // The peak comes halfway through the half second. The field is a target, not a factor: the scale
  // reaches 1.5, not 0.5 * 1.5 = 0.75.
  EXPECT_NEAR(scale(), 1.5f, 0.01f);
  EXPECT_NEAR(depth(), 1.5f, 0.01f) << "the pulse is uniform";
  e->runFor(0.25);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  EXPECT_FLOAT_EQ(depth(), 1.0f) << "back to the scale of the first frame";
}

TEST_F(TapPulse, AFingerSlidingOntoTheObjectPulsesItToo) {
  e->step();
  // The box reaches 2 units from its centre, so the touch begins outside and enters with the move.
  e.press({5, 4});
  e->step();
  e.move({0, 0});
  e->step();
  e->runFor(0.2);
  EXPECT_GT(scale(), 1.2f);
}

TEST_F(TapPulse, ItTakesOverCallbacksSetBeforeItsFirstFrame) {
  int earlier = 0;
  touchable->onTouchBegan([&](int, Vec2) { ++earlier; });
  touchable->onTouchEnded([&](int, Vec2) { ++earlier; });
  e->step();
  e.press({0, 0});
  e->step();
  e.release({0, 0});
  e->step();
  // Neither callback ran, although the touch did arrive, as the playing sound shows. Callbacks set
  // before the first frame are replaced, not chained.
  EXPECT_EQ(earlier, 0);
  EXPECT_TRUE(sound->isPlaying());
}
