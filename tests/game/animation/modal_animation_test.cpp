/*
 * Follows a ModalAnimation panel through its life: it slides in from a screen edge, rests at (640,
 * 360), slides out on hide, fires its exit event and is deactivated. Timing is checked frame by
 * frame against the engine's clock, since the end of a slide must fall on an exact frame. Other
 * tests cover showing the panel again, hiding it too early, the edge positions and the audio
 * sources. A separate test clicks a button that opens a hidden panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "game/animation/modal_animation.h"
#include "game/animation/open_panel.h"
#include "tests/engine/audio/audio_test_fixture.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::ModalAnimation;

namespace {

/// A modal panel under a screen-space canvas, resting at (640, 360).
class ModalAnimationTest : public ::testing::Test {
 protected:
  // Loads a fresh scene on each call and points modal at the new panel, so a test that loads twice
  // goes on with the second one.
  ModalAnimation& load(const std::string& fields) {
    const Json scene = Json::parse(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"}], "children": [{"name": "Modal", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "anchoredPosition": [640, 360], "sizeDelta": [600, 400]},
        {"type": "UiImage"}, {"type": "ModalAnimation", )" +
                                   fields + "}]}]}]}");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(scene, "Modals"));
    modal = e->findByPath("Canvas/Modal");
    return *modal->getComponent<ModalAnimation>();
  }
  Vec3 position() { return modal->transform().position(); }
  // Allows for rounding in the tween's last step, while still telling rest from a position one
  // frame away.
  bool atRest() {
    return std::abs(position().x - 640) < 1e-3f && std::abs(position().y - 360) < 1e-3f;
  }

  kestro_test::GameTestEngine e;
  SceneObject* modal = nullptr;
};

TEST_F(ModalAnimationTest, TheEntranceComesFromOneScreenAboveAndEndsOnTheFrameItsTimeIsUp) {
  auto& m = load(R"("enterDirection": "Top", "enterDuration": 0.5, "enterEase": "Linear")");
  // The entrance starts on the first frame, one screen above its resting place.
  const float h = static_cast<float>(e->screen().height());
  e->step();
  // The clock is read after the first step because the entrance begins on that frame, not when the
  // scene is loaded.
  const double start = e->time().time();
  EXPECT_NEAR(position().y, 360 + h, 1e-3);
  // The small margin absorbs rounding in the summed frame times. Without it the loop could run one
  // frame too many and find the panel already at rest.
  while (e->time().time() < start + 0.5 - 1e-6) {
    EXPECT_GT(position().y, 360 + 1e-3) << "at " << e->time().time();
    EXPECT_FALSE(m.willRunAgain());
    e->step();
  }
  EXPECT_TRUE(atRest());
  EXPECT_TRUE(m.willRunAgain());
}

TEST_F(ModalAnimationTest, TheExitLeavesToItsEdgeThenFiresDeactivatesAndReturnsToRest) {
  auto& m = load(R"("enterDuration": 0.2, "exitDirection": "Left", "exitDuration": 0.3)");
  int fired = 0;
  // The listener looks at the panel during the call, which is how the order is proved: the event
  // fires first, then the panel is hidden and put back at rest.
  m.onCompleteExit.addListener(nullptr, [&] {
    ++fired;
    EXPECT_TRUE(modal->activeSelf()) << "fired before the panel is hidden";
  });
  // Longer than the entrance of 0.2 s, so the exit starts from a panel at rest and not from an
  // interrupted slide.
  e->runFor(0.5);
  m.hide();
  const double start = e->time().time();
  e->step();
  EXPECT_LT(position().x, 640);
  // Until 0.3 s have passed the event must not fire. It fires once, on the frame that completes
  // the exit.
  while (e->time().time() < start + 0.3 - 1e-6) {
    EXPECT_EQ(fired, 0) << "at " << e->time().time();
    e->step();
  }
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(modal->activeSelf());
  EXPECT_TRUE(atRest());
}

TEST_F(ModalAnimationTest, AHiddenPanelShownAgainSlidesInAgainFromItsEntranceEdge) {
  auto& m = load(R"("enterDirection": "Right", "enterDuration": 0.2, "exitDuration": 0.2)");
  e->runFor(0.3);
  m.hide();
  e->runFor(0.3);
  ASSERT_FALSE(modal->activeSelf());
  modal->setActive(true);
  // Checked without a step in between: activation itself places the panel at the edge, so it is
  // never seen at rest before it slides in.
  EXPECT_NEAR(position().x, 640 + static_cast<float>(e->screen().width()), 1e-3);
  e->runFor(0.3);
  EXPECT_TRUE(atRest());
}

TEST_F(ModalAnimationTest, HideDuringTheEntranceJumpsToRestAndStartsTheExit) {
  auto& m = load(R"("enterDuration": 1.0, "exitDirection": "Bottom", "exitDuration": 0.5)");
  e->runFor(0.2);
  // Confirms that the panel is still well above its resting height of 360, so that the jump made
  // by hide can be seen.
  ASSERT_GT(position().y, 400);
  m.hide();
  // The jump happens inside hide, before another frame runs, and the exit then starts from the
  // resting place.
  EXPECT_TRUE(atRest());
  e->runFor(0.6);
  EXPECT_FALSE(modal->activeSelf());
}

TEST_F(ModalAnimationTest, EdgePositionsAreOneScreenAwayAtDepthZero) {
  const Vec2 screen{1280, 720};
  using D = ModalAnimation::AnimationDirection;
  // One screen size is added or taken away on one axis: up is 20 + 720 = 740, down is 20 - 720 =
  // -700, and left is 10 - 1280 = -1270. The other axis stays as it was.
  EXPECT_EQ(ModalAnimation::edgePosition({10, 20}, D::Top, screen), Vec3(10, 740, 0));
  EXPECT_EQ(ModalAnimation::edgePosition({10, 20}, D::Right, screen), Vec3(1290, 20, 0));
  EXPECT_EQ(ModalAnimation::edgePosition({10, 20}, D::Bottom, screen), Vec3(10, -700, 0));
  EXPECT_EQ(ModalAnimation::edgePosition({10, 20}, D::Left, screen), Vec3(-1270, 20, 0));
}

TEST_F(ModalAnimationTest, SoundsGetAudioSourcesOfTheirOwnOnlyWhenSet) {
  auto& quiet = load(R"("enterDuration": 0.2)");
  e->step();
  EXPECT_TRUE(modal->getComponents<AudioSource>().empty());
  (void)quiet;
  // The sound has to exist before the second scene names it. The fields refer to it without the
  // .wav ending it is stored under.
  e.assets().write("Sounds/swoosh.wav",
                   audio_test::wavBytes(1, 8000, 16, std::vector<float>(8000, 0.2f)));
  auto& loud = load(R"("enterDuration": 0.2, "enterSound": "Sounds/swoosh",
                       "exitSound": "Sounds/swoosh")");
  e->step();
  // Both fields name the same sound and still get a source each, so the entrance and exit sounds
  // can be controlled separately.
  EXPECT_EQ(modal->getComponents<AudioSource>().size(), 2u);
  EXPECT_TRUE(loud.enterAudioSource()->isPlaying());
  EXPECT_FALSE(loud.exitAudioSource()->isPlaying());
  loud.hide();
  EXPECT_TRUE(loud.exitAudioSource()->isPlaying());
}

TEST(OpenPanel, AClickShowsThePanel) {
  kestro_test::GameTestEngine e;
  const Json scene = Json::parse(R"({"objects": [{"name": "Canvas", "components": [
      {"type": "Canvas"}], "children": [
      {"name": "Panel", "active": false, "components": [{"type": "RectTransform"}]},
      {"name": "Open", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
                                      {"type": "OpenPanel", "panel": "Canvas/Panel"}]}]}]})");
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(scene, "Panels"));
  e->step();
  SceneObject* open = e->findByPath("Canvas/Open");
  // The scene gives this object no Button, so finding one after the first frame shows that
  // OpenPanel provides it.
  ASSERT_NE(open->getComponent<Button>(), nullptr);
  open->getComponent<Button>()->click();
  EXPECT_TRUE(e->findByPath("Canvas/Panel")->activeSelf());
}

}  // namespace
