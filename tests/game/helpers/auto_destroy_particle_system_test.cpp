/*
 * Lets short particle bursts play in the engine and checks when the effect, and its parent where
 * asked, leave the scene. The tests watch through Handles, which turn false once their object is
 * gone, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/helpers/auto_destroy_particle_system.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using Helpers::AutoDestroyParticleSystem;

namespace {

class ParticleCleanUp : public ::testing::Test {
 protected:
  /// A burst of 5 particles living 0.5 s, under an optional parent.
  SceneObject* effect(bool playOnAwake, bool destroyParent, SceneObject* parent) {
    SceneObject* o = e->createObject("Sparkles", parent);
    // Inactive while it is put together, so the settings below are in place before the effect is
    // activated.
    o->setActiveFlagForBuild(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->duration = 0.2f;
    ps->startLifetime = {0.5f, 0.5f};
    ps->bursts = {{0, 5}};
    o->addComponent<AutoDestroyParticleSystem>()->DestroyParent = destroyParent;
    o->setActive(true);
    return o;
  }
  kestro_test::GameTestEngine e;
};

}  // namespace

TEST_F(ParticleCleanUp, AFinishedEffectRemovesItselfAndItsParentWhereAsked) {
  struct Case {
    bool destroyParent;
    bool parentGone;
  } const cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SceneObject* holder = e->createObject("Holder");
    Handle<SceneObject> parent(holder);
    Handle<SceneObject> fx(effect(true, c.destroyParent, holder));
    // At 0.4 s emission has ended (duration 0.2 s) but the burst from time 0 is still alive; at
    // 0.8 s its particles are gone too.
    e->runFor(0.4);  // particles live 0.5 s
    EXPECT_TRUE(fx) << "still playing";
    e->runFor(0.4);
    EXPECT_FALSE(fx);
    EXPECT_EQ(!parent, c.parentGone);
    // Where the parent was kept, it is removed here so the next case starts without it.
    if (parent) parent->destroy();
    e->step();
  }
}

TEST_F(ParticleCleanUp, WithNoParentOnlyTheEffectGoes) {
  SceneObject* other = e->createObject("Other");
  Handle<SceneObject> keep(other);
  Handle<SceneObject> fx(effect(true, true, nullptr));
  e->runFor(1);
  EXPECT_FALSE(fx);
  EXPECT_TRUE(keep);
}

TEST_F(ParticleCleanUp, AnEffectThatIsNotPlayingOnItsFirstFrameGoesAtOnce) {
  Handle<SceneObject> fx(effect(false, false, nullptr));
  e->step();
  e->step();
  EXPECT_FALSE(fx);
}
