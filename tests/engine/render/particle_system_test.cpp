#include "engine/render/particle_system.h"
#include "engine/core/type_registry.h"

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

/// The engine has played its first frame (at 0 s) before each test, so an effect made in
/// the test starts at 0 and has run exactly the seconds the clock reads.
class ParticleTest : public RenderTest {
 protected:
  ParticleTest() { engine().step(); }
  ParticleSystem* addEffect(void (*configure)(ParticleSystem&)) {
    SceneObject* o = engine().createObject("Effect");
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    configure(*ps);
    o->setActive(true);
    return ps;
  }
};

void burstOfTwelve(ParticleSystem& ps) {
  ps.duration = 0.5f;
  ps.startLifetime = {1, 1};
  ps.bursts = {{.time = 0, .count = 12}};
}

TEST_F(ParticleTest, APlayingEffectReportsPlayingBeforeItsFirstFrame) {
  ParticleSystem* ps = addEffect(burstOfTwelve);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ABurstEmitsItsCountAndTheyDieAfterTheirLifetime) {
  ParticleSystem* ps = addEffect(burstOfTwelve);
  engine().step();
  EXPECT_EQ(ps->particleCount(), 12);
  // Born in frame 1; one second is 60 frames of 1/60 s.
  engine().runFrames(58);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  engine().runFrames(2);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionButLiveParticlesFinish) {
  ParticleSystem* ps = addEffect([](ParticleSystem& p) {
    p.looping = true;
    p.emissionRate = 60;
    p.startLifetime = {0.5f, 0.5f};
  });
  engine().runFor(1.0);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->stop();
  EXPECT_TRUE(ps->isPlaying());
  const int alive = ps->particleCount();
  engine().step();
  EXPECT_LE(ps->particleCount(), alive);
  engine().runFor(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  engine().runFor(0.25);
  EXPECT_GT(ps->particleCount(), 10);
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRateOverACycle) {
  ParticleSystem* ps = addEffect([](ParticleSystem& p) {
    p.duration = 2;
    p.emissionRate = 10;
    p.startLifetime = {10, 10};
  });
  engine().runFor(2.5);
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, ALoopingEffectBurstsEveryCycle) {
  ParticleSystem* ps = addEffect([](ParticleSystem& p) {
    p.duration = 0.5f;
    p.looping = true;
    p.bursts = {{.time = 0, .count = 3}};
    p.startLifetime = {10, 10};
  });
  engine().runFor(1.99);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ParticleSystem* ps = addEffect([](ParticleSystem& p) {
    p.bursts = {{.time = 0, .count = 1}};
    p.startSpeed = {0, 0};
    p.startLifetime = {5, 5};
    p.gravity = 2;
  });
  engine().runFor(1.0);
  const Bounds b = ps->bounds();
  // Frame-stepped fall after about one second under 2 units/s²: close to one unit.
  EXPECT_LT(b.center.y, -0.9f);
  EXPECT_GT(b.center.y, -1.1f);
}

TEST_F(ParticleTest, EffectsNotPlayingOnAwakeWaitForPlay) {
  ParticleSystem* ps = addEffect([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.bursts = {{.time = 0, .count = 5}};
  });
  engine().runFrames(5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  engine().types().callOperation(*ps, "Play", {});
  engine().step();
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  const auto run = [] {
    kestro_test::TestEngine e;
    installRender(*e, {.width = 8, .height = 8});
    auto* ps = e->createObject("P")->addComponent<ParticleSystem>();
    ps->bursts = {{.time = 0, .count = 20}};
    ps->startSpeed = {0.5f, 3};
    ps->startLifetime = {5, 5};
    e->runFrames(30);
    return ps->bounds();
  };
  EXPECT_EQ(run(), run());
}

TEST_F(ParticleTest, ParticlesAreDrawnTintedOverLife) {
  addCamera("Cam", 0, Color::black());
  addEffect([](ParticleSystem& p) {
    p.bursts = {{.time = 0, .count = 1}};
    p.startSpeed = {0, 0};
    p.startSize = {1, 1};
    p.startLifetime = {2, 2};
    p.startColor = Color{0, 1, 0, 1};
  });
  engine().step();
  EXPECT_EQ(pixel(32, 16).g, 255);
  EXPECT_EQ(pixel(32, 16).r, 0);
}

// Made before the engine's first frame, as the effects of the first scene are: frame n
// (from 0) shows the effect n/60 s in, as a tween made then would stand.
TEST(ParticlesBeforeTheFirstFrame, StartInTheFirstFrameAndKeepToTheClock) {
  kestro_test::TestEngine e;
  installRender(*e, {.width = 8, .height = 8});
  auto* ps = e->createObject("Effect")->addComponent<ParticleSystem>();
  ps->duration = 0.5f;
  ps->emissionRate = 60;
  ps->startLifetime = {10, 10};
  ps->bursts = {{.time = 0, .count = 5}};
  e->step();  // frame 0, at 0 s: the burst of time 0 and nothing of the rate yet
  EXPECT_EQ(ps->particleCount(), 5);
  e->runFrames(29);  // frame 29
  EXPECT_EQ(ps->particleCount(), 5 + 29);
  EXPECT_TRUE(ps->isEmitting());
  e->step();  // frame 30, at 0.5 s: the cycle's end (its last rate particle may round away)
  EXPECT_NEAR(ps->particleCount(), 5 + 30, 1);
  EXPECT_FALSE(ps->isEmitting());
}

}  // namespace
}  // namespace engine
