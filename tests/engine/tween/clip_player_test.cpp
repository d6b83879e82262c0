/*
 * Plays clips from scene data and checks what they write and call. Each test hands a clip's JSON
 * to load(), which builds a scene holding a ClipProbe and a ClipPlayer; running frames then moves
 * the clip on, and the probe's fields and recorded calls show the result. The probe's members are
 * registered by name first, since clips reach them only through those names. Timing checks rest on
 * a fixed 60 frames a second, with the clip's time 0 falling on the first frame.
 */
#include "engine/tween/clip_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_install.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

/// A component with a float field, a colour field and operations that record the game
/// time of each call.
class ClipProbe : public Component {
 public:
  float level = 0;
  Color tint = Color::white();
  std::vector<double> pings;
  std::vector<float> values;

  void ping() { pings.push_back(engine().time().time()); }
  void take(float v) { values.push_back(v); }
};

class ClipPlayerTest : public testing::Test {
 protected:
  ClipPlayerTest() {
    installTweens(*e);
    // Only level and tint are registered as fields. The recording vectors are left out, and one of
    // the bad clips relies on that by naming "pings".
    e->types()
        .add<ClipProbe>("ClipProbe")
        .field("level", &ClipProbe::level)
        .field("tint", &ClipProbe::tint)
        .operation("ping", &ClipProbe::ping)
        .operation("take", &ClipProbe::take);
  }

  /// A scene with the probe on "Target" and a player whose clip is `clip`.
  bool load(const std::string& clip) {
    // The clip is pasted in as raw JSON text, so it must be a complete object of its own.
    const std::string scene = R"({"objects": [
      {"name": "Target", "components": [{"type": "ClipProbe"}]},
      {"name": "Player", "components": [{"type": "ClipPlayer", "clip": )" +
                              clip + R"(}]}]})";
    // On a refused scene this returns before the lookups, leaving probe and player null; tests
    // must not touch them unless load() gave true.
    if (!e->sceneManager().loadSceneFromJson(Json::parse(scene), "Clip")) return false;
    probe = e->findObject("Target")->getComponent<ClipProbe>();
    player = e->findObject("Player")->getComponent<ClipPlayer>();
    return true;
  }

  kestro_test::TestEngine e;
  ClipProbe* probe = nullptr;
  ClipPlayer* player = nullptr;
};

// Frame n starts at game time n/60; the clip starts on frame 1, so frame n samples the clip
// at (n - 1)/60 s.
TEST_F(ClipPlayerTest, CurvesAreSampledOntoFieldsAndTheTransformEveryFrame) {
  ASSERT_TRUE(load(R"({"length": 2, "curves": [
      {"target": "Target", "component": "ClipProbe", "field": "level", "keys": [[0, 0], [1, 10]]},
      {"target": "Target", "component": "ClipProbe", "field": "tint", "index": 3,
       "keys": [[0, 1], [2, 0]]},
      {"target": "Target", "field": "position", "index": 1, "keys": [[0, 0], [1, 0], [2, -4]]}]})"));
  e->runFrames(31);  // clip time 0.5 s
  EXPECT_NEAR(probe->level, 5.0f, 1e-4);
  // Index 3 picks the colour's alpha, a quarter of the way from 1 to 0 at 0.5 s of 2.
  EXPECT_NEAR(probe->tint.a, 0.75f, 1e-4);
  EXPECT_NEAR(probe->object().transform().localPosition().y, 0.0f, 1e-6);
  e->runFrames(60);  // 1.5 s: the first curve holds its last key
  EXPECT_NEAR(probe->level, 10.0f, 1e-6);
  // At 1.5 s the position is halfway between its keys at 1 s and 2 s, so y is halfway from 0 to
  // -4.
  EXPECT_NEAR(probe->object().transform().localPosition().y, -2.0f, 1e-4);
  // 151 frames in all put the clip time at 2.5 s, beyond its length of 2.
  e->runFrames(60);  // past the end: every curve holds
  EXPECT_NEAR(probe->tint.a, 0.0f, 1e-6);
  EXPECT_NEAR(probe->object().transform().localPosition().y, -4.0f, 1e-6);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, AnEventRunsInTheFirstFrameWhoseTimeReachesItWithItsArgument) {
  // The events are listed out of time order on purpose. The first two name no component, so the
  // operation has to be found on the target object itself.
  ASSERT_TRUE(load(R"({"length": 3, "events": [
      {"time": 0.5, "target": "Target", "operation": "take", "argument": 2.5},
      {"time": 0, "target": "Target", "operation": "ping"},
      {"time": 2, "target": "Target", "component": "ClipProbe", "operation": "ping"}]})"));
  e->runFrames(1);
  ASSERT_EQ(probe->pings.size(), 1u);  // time 0 fires on the first frame
  e->runFrames(29);                    // clip time 29/60 s
  EXPECT_TRUE(probe->values.empty());
  e->runFrames(1);  // clip time 0.5 s
  ASSERT_EQ(probe->values, std::vector<float>{2.5f});
  e->runFrames(120);
  ASSERT_EQ(probe->pings.size(), 2u);
  // The pings belong to the events at 0 and 2 s, so the gap measures clip time whatever the game
  // time at the start.
  EXPECT_NEAR(probe->pings[1] - probe->pings[0], 2.0, 1e-6);
}

TEST_F(ClipPlayerTest, AnEventFindsItsTargetByNameOrTypeWhenItRuns) {
  ASSERT_TRUE(load(R"({"length": 1, "events": [
      {"time": 0.25, "targetName": "Late", "operation": "take", "argument": 1},
      {"time": 0.5, "targetType": "ClipProbe", "operation": "ping"}]})"));
  // Made by code after the scene was built: only a lookup when the event runs finds it.
  auto* late = e->createObject("Late")->addComponent<ClipProbe>();
  e->runFrames(1 + 30);
  EXPECT_EQ(late->values, std::vector<float>{1.0f});
  // Two probes exist by now and either may be the one found by type, so only the sum of their
  // pings is fixed.
  EXPECT_EQ(probe->pings.size() + late->pings.size(), 1u);
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, "skipped"));
}

TEST_F(ClipPlayerTest, ALoopingClipFiresItsEventsOncePerPass) {
  ASSERT_TRUE(load(R"({"length": 1, "loop": true, "events": [
      {"time": 0.25, "target": "Target", "operation": "ping"}]})"));
  // Frame 181 samples clip time 3 s, so the event has come round at 0.25, 1.25 and 2.25 s.
  e->runFrames(1 + 3 * 60);  // three whole passes
  ASSERT_EQ(probe->pings.size(), 3u);
  EXPECT_NEAR(probe->pings[1] - probe->pings[0], 1.0, 1e-6);
  EXPECT_NEAR(probe->pings[2] - probe->pings[1], 1.0, 1e-6);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(ClipPlayerTest, PlayStartsTheClipAgainFromItsBeginning) {
  ASSERT_TRUE(load(R"({"length": 1, "events": [
      {"time": 0.5, "target": "Target", "operation": "ping"}]})"));
  // Frame 90 samples 89/60 s, past the clip's length of 1, so play() is called on a clip that has
  // already ended.
  e->runFrames(90);
  ASSERT_EQ(probe->pings.size(), 1u);
  player->play();
  const double replayedAt = e->time().time();
  e->runFrames(31);
  ASSERT_EQ(probe->pings.size(), 2u);
  // The replay counts from the game time at which play() was called, so the event comes 30 frames
  // later; the 31st frame is spare.
  EXPECT_NEAR(probe->pings[1], replayedAt + 0.5, 1e-6);
}

// A clip with a single fault, and a part of the error that must name it.
struct BadClip {
  const char* clip;
  const char* complaint;
};

class ClipPlayerBadData : public ClipPlayerTest, public testing::WithParamInterface<BadClip> {};

TEST_P(ClipPlayerBadData, IsRefusedWholeWithTheFaultNamed) {
  // A faulty clip fails the whole scene load, not just the player component.
  EXPECT_FALSE(load(GetParam().clip));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, GetParam().complaint))
      << "missing: " << GetParam().complaint;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ClipPlayerBadData,
    testing::Values(BadClip{R"({"curves": []})", "needs \"length\""},
                    BadClip{R"({"length": 1, "speed": 2})", "unknown key \"speed\""},
                    BadClip{
                        R"({"length": 1, "curves": [{"target": "Target", "component": "ClipProbe",
                    "field": "pings", "keys": [[0, 1]]}]})",
                        "no float, vector or colour field \"pings\""},
                    BadClip{R"({"length": 1, "curves": [{"target": "Target", "field": "level",
                    "keys": [[0, 1]]}]})",
                            "name the \"component\""},
                    BadClip{R"({"length": 1, "curves": [{"target": "Nowhere", "field": "scale",
                    "keys": [[0, 1]]}]})",
                            "no object at path \"Nowhere\""},
                    BadClip{R"({"length": 1, "events": [{"time": 1, "target": "Target",
                    "operation": "take", "argument": "loud"}]})",
                            "takes float"},
                    BadClip{R"({"length": 1, "curves": [{"target": "Target", "field": "scale",
                    "keys": [[0]]}]})",
                            "[time, value]"}));

}  // namespace
}  // namespace engine
