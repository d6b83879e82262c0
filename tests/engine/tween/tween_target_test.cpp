/*
 * Checks how tweens depend on the objects they act on: which renderers a colour tween can drive,
 * and what happens when a target or linked owner is destroyed, deactivated or carried through a
 * scene load. Most tests interrupt a tween partway and then run past its planned end, so a
 * callback that should stay silent has had its chance to run. Final counts of active tweens show
 * that dead ones are also released.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

TEST_F(TweenTest, AColourTweenDrivesRenderersWhoseColourIsAField) {
  auto* sprite = object->addComponent<SpriteRenderer>();
  auto* label = e->createObject("Label")->addComponent<TextLabel>();
  sprite->setColor({1, 1, 1, 1});
  label->setColor({0, 0, 0, 1});
  tweens.tweenColor(*sprite, {1, 1, 1, 0}, 0.5f).setEase(Ease::Linear);
  tweens.tweenColor(*label, {1, 0, 0, 1}, 0.5f).setEase(Ease::Linear);
  frames(15);
  // 15 of 30 frames have passed, so each changing channel is halfway. The end values below are
  // compared exactly, because a finished tween must land on its target.
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(label->color.r, 0.5f, 1e-4);
  frames(15);
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
  EXPECT_EQ(label->color, Color(1, 0, 0, 1));
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
  auto* sprite = object->addComponent<FakeSprite>();
  int calls = 0;
  Tween move = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
                   .onUpdate([&] { ++calls; })
                   .onComplete([&] { ++calls; });
  Tween fade = tweens.tweenColor(*sprite, Color::clear(), 0.25f).onComplete([&] { ++calls; });
  int width = 0;
  // The getter and setter never touch the sprite. It is passed as the target so that the tween
  // ends when the sprite does.
  Tween number = tweens.tweenFloat(
      sprite, [] { return 0.0f; }, [&](float v) { width = static_cast<int>(v * 100); }, 1.0f,
      0.25f);
  frames(5);
  // Taken before the destroy, so the later comparison also covers the one frame in which the
  // object is being removed.
  const int callsBefore = calls;
  const int widthBefore = width;
  object->destroy();  // the tweens stop at once, though the object is freed at frame end
  frames(1);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(fade.isActive());
  EXPECT_FALSE(number.isActive());
  frames(30);
  EXPECT_EQ(calls, callsBefore);
  EXPECT_EQ(width, widthBefore);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ATargetDestroyedByItsOwnCallbackStopsThatTweenThere) {
  int updates = 0;
  bool completed = false;
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
      .onUpdate([&] {
        // The object is destroyed from inside the update of its own tween. No fourth update may
        // follow, and completion, due at frame 15, never comes.
        if (++updates == 3) object->destroy();
      })
      .onComplete([&] { completed = true; });
  frames(30);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DestroyingTheLinkedOwnerEndsATweenOnSomeoneElse) {
  SceneObject* manager = e->createObject("Manager");
  auto* owner = manager->addComponent<FakeSprite>();
  bool called = false;
  // The link adds a second lifetime to the tween: it ends with its owner although its target, the
  // mover's transform, lives on.
  Tween t = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f).setLink(*owner).onComplete([&] {
    called = true;
  });
  frames(2);
  // Destroys just the component. Its object stays, so the link follows the component itself.
  e->destroy(*owner);
  frames(30);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(called);
  EXPECT_NE(x(), 1.0f);
}

TEST_F(TweenTest, TweensRunOnInactiveTargets) {
  bool completed = false;
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.3f).onComplete([&] { completed = true; });
  frames(2);
  object->setActive(false);
  // 2 + 16 frames are exactly the 18 of a 0.3 s tween, so the inactive time has to count in full
  // for it to complete.
  frames(16);
  EXPECT_TRUE(completed);
  EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenTest, TweensOfPersistentTargetsGoOnAcrossASceneLoad) {
  SceneObject* keeper = e->createObject("Keeper");
  keeper->markPersistent();
  bool keeperDone = false;
  bool leftBehindDone = false;
  tweens.moveAxisTo(keeper->transform(), Axis::X, 1.0f, 0.5f).onComplete([&] {
    keeperDone = true;
  });
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.5f).onComplete([&] { leftBehindDone = true; });
  frames(10);
  // The load comes after 10 of 30 frames. The keeper's tween needs the other 20 in the new scene,
  // while the unmarked object's tween must end without its callback.
  ASSERT_TRUE(
      e->sceneManager().loadSceneFromJson(nlohmann::json::parse(R"({"objects": []})"), "Next"));
  frames(30);
  EXPECT_TRUE(keeperDone);
  EXPECT_FALSE(leftBehindDone);
  EXPECT_EQ(keeper->transform().position().x, 1.0f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

// Completion comes after 6 frames, and the kept tween then waits idle. It must still notice that
// its target is gone, or a restart would act on a destroyed transform.
TEST_F(TweenTest, AKeptCompletedTweenStillDiesWithItsTarget) {
  Tween kept = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.1f).setAutoKill(false);
  frames(10);
  EXPECT_TRUE(kept.isActive());
  object->destroy();
  frames(1);
  EXPECT_FALSE(kept.isActive());
  EXPECT_FALSE(tweens.restart(kept));
}

}  // namespace
}  // namespace engine
