/*
 * Taps at points of a small scene and checks that EmptyTapAnswer replies with sparkles and a chime
 * where nothing can be tapped, and keeps quiet over a collider or a UI element. The fixture loads
 * the scene from JSON text and steps once before it looks up the component. The tests then compare
 * the component's own count with the live particles and the playing voices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/render/particle_system.h"
#include "game/input/empty_tap_answer.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::EmptyTapAnswer;

namespace {

const std::filesystem::path kAnswerSourceRoot = KESTRO_SOURCE_DIR;

/// A small scene with the shipped tap answer, a block to tap at (3, 0) and a UI button at
/// the screen's left.
class EmptyTap : public ::testing::Test {
 protected:
  EmptyTap() {
    const Json scene = Json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5.4}]},
      {"name": "Block", "position": [3, 0, 0],
       "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingLayerName": "UI",
        "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}], "children": [
        {"name": "Key", "components": [
          {"type": "RectTransform", "anchoredPosition": [-700, 0], "sizeDelta": [200, 200]},
          {"type": "UiImage"}]}]},
      {"name": "TapAnswer", "components": [{"type": "EmptyTapAnswer",
        "sound": "app/audio/tap_soft", "sparkleSprite": "app/sprites/tap_sparkle"}]}]})");
    // A constructor cannot hold a fatal assertion, so the load is checked with EXPECT here and the
    // tests begin by asserting that answer is not null.
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(scene, "TapScene"));
    e->step();
    answer = e->findObject("TapAnswer")->getComponent<EmptyTapAnswer>();
  }
  // Press and release fall in separate frames, so the engine sees a finger go down and later lift.
  void tapAt(Vec2 world) {
    e.press(world);
    e->step();
    e.release(world);
    e->step();
  }
  // The scene text lists no TapSparkle, so this child must have been made under TapAnswer before
  // the call.
  int sparks() {
    return e->findByPath("TapAnswer/TapSparkle")->getComponent<ParticleSystem>()->particleCount();
  }
  /// The chimes playing on the tap answer's source (one-shots, so that quick taps overlap).
  std::size_t chimes() {
    return e->service<AudioMixer>()->voiceCount(
        *e->findObject("TapAnswer")->getComponent<AudioSource>());
  }

  kestro_test::GameTestEngine e{kAnswerSourceRoot / "assets"};
  EmptyTapAnswer* answer = nullptr;
};

}  // namespace

TEST_F(EmptyTap, ATapOnNothingSparklesAtTheFingerAndSoundsAtOnce) {
  ASSERT_NE(answer, nullptr);
  // The finger stays down during the checks below, so the answer has to come from the press and
  // not from the release.
  e.press({-1, 2});
  e->step();
  EXPECT_EQ(answer->answered(), 1);
  EXPECT_EQ(sparks(), answer->sparkleCount);
  EXPECT_EQ(chimes(), 1u);
  const Vec3 at = e->findByPath("TapAnswer/TapSparkle")->transform().position();
  EXPECT_NEAR(at.x, -1, 1e-4);
  EXPECT_NEAR(at.y, 2, 1e-4);
  e.release({-1, 2});
  e->runFor(1);  // the sparkle fades and the chime ends
  EXPECT_EQ(sparks(), 0);
  EXPECT_EQ(chimes(), 0u);
}

TEST_F(EmptyTap, ATapOnSomethingToTapIsLeftToThatThing) {
  ASSERT_NE(answer, nullptr);
  struct Case {
    const char* what;
    // The camera shows 10.8 world units over 1080 canvas units, which is 100 to one, so the key at
    // -700 lies at world x -7. The point (3, 0.5) is inside the block, which reaches from 2 to 4
    // across.
    Vec2 world;
  } const cases[] = {{"a collider", {3, 0.5f}}, {"a UI element", {-7, 0}}};
  for (const Case& c : cases) {
    tapAt(c.world);
    EXPECT_EQ(answer->answered(), 0) << c.what;
    EXPECT_EQ(sparks(), 0) << c.what;
    EXPECT_EQ(chimes(), 0u) << c.what;
  }
}

TEST_F(EmptyTap, EveryTapOnNothingAnswersEvenInQuickSuccession) {
  ASSERT_NE(answer, nullptr);
  // The taps land at x -2, -1, 0 and 1 on y -3, clear of both the block and the key.
  for (int i = 0; i < 4; ++i) tapAt({-2.0f + i, -3});
  EXPECT_EQ(answer->answered(), 4);
  EXPECT_GT(sparks(), answer->sparkleCount);  // the earlier sparkles are still fading
  EXPECT_GT(chimes(), 1u);                    // and the earlier chimes still ringing
}
