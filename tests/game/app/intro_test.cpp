/*
 * Checks the timing and event order of the components that lead from the intro to the menu. Each
 * test starts a small JSON scene, runs an exact number of frames at 60 a second and looks at the
 * scene name, a label or a list of recorded calls. Many checks come in pairs: nothing has happened
 * on the frame before the deadline, and everything has one frame later. Lists of calls live in the
 * test, so they survive the scene change they observe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/app/change_scene.h"
#include "game/app/load_screen.h"
#include "tests/game/app/scene_flow_fixture.h"

namespace game {
namespace {

using kestro_test::SceneFlowTest;

/// Notes the calls a scene file's events make to it, into a list that outlives its scene.
class CallNotes : public engine::Component {
 public:
  // Stays null until a test points it at its own list; calls that arrive before then are dropped.
  std::vector<std::string>* notes = nullptr;
  void byName() { note("by name"); }
  void byType() { note("by type"); }

 private:
  void note(const char* how) {
    if (notes) notes->push_back(how);
  }
};

// The test's scene starts on frame 1 (game time 1/60 s); a wait of d seconds started there
// ends on frame 1 + 60 d.
class IntroTest : public SceneFlowTest {};

TEST_F(IntroTest, TheIntroLoadsTheMenuFivePointNineSecondsAfterItsFirstFrame) {
  start(R"({"objects": [{"name": "Intro", "components": [{"type": "Intro"}]}]})", "Intro", 0);
  // A wait of 5.9 s ends on frame 1 + 354 = 355, so after 354 frames the intro must still be
  // showing and the next step loads the menu.
  e->runFrames(354);
  EXPECT_EQ(scene(), "Intro");
  e->step();
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(IntroTest, TheLoadingSpriteShowsWhenTheClipCallsShowLoading) {
  start(R"({"objects": [
      {"name": "Loading", "active": false},
      {"name": "Intro", "components": [
        {"type": "Intro", "loadingSprite": "Loading"},
        {"type": "ClipPlayer", "clip": {"length": 3, "events": [
          {"time": 2, "target": "Intro", "operation": "showLoading"}]}}]}]})",
        "Intro", 0);
  // The clip's event at 2 s falls on frame 1 + 120 = 121, which is the extra step below.
  e->runFrames(120);
  EXPECT_FALSE(e->findByPath("Loading")->activeSelf());
  e->step();
  EXPECT_TRUE(e->findByPath("Loading")->activeSelf());
}

TEST_F(IntroTest, LoadIntroMarksTheMenuAtOnceAndStartsTheLoadAtFivePointFiveSeconds) {
  // A value other than -1 is stored first, so the check after one step proves that LoadIntro
  // really wrote the setting.
  e->settings().setInt("MenuScrolled", 7);
  start(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "UiLabel", "text": "Hello", "color": "#FFFFFF"}]}]},
      {"name": "Loader", "components": [{"type": "LoadIntro", "LoadingText": "Canvas/Label"}]}]})",
        "Intro", 0);
  e->step();
  EXPECT_EQ(e->settings().getInt("MenuScrolled"), -1);
  auto* label = e->findByPath("Canvas/Label")->getComponent<engine::UiLabel>();
  // With the step above this makes 330 frames. The wait of 5.5 s ends on frame 1 + 330 = 331, so
  // the label must still be untouched.
  e->runFrames(329);
  EXPECT_EQ(label->text, "Hello");
  e->step();  // 5.5 s after the first frame: the label animation and the load start
  EXPECT_EQ(label->text, "");
  framesUntil([&] { return scene() == "Menu"; }, 10);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(IntroTest, TheSceneLoaderLoadsItsSceneAfterOnePointFiveSeconds) {
  start(
      R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader", "scene": 3}]}]})");
  // A wait of 1.5 s ends on frame 91, so after 90 frames the old scene is still there. The loader
  // picks its scene by build index, and index 3 is MgB.
  e->runFrames(90);
  EXPECT_EQ(scene(), "Test");
  framesUntil([&] { return scene() == "MgB"; }, 3);
  EXPECT_EQ(scene(), "MgB");
}

TEST_F(IntroTest, TheSceneLoaderPulsesItsLabelWithTheGameTime) {
  // A scene index outside the build: the load is refused, and the label goes on pulsing.
  start(R"({"objects": [
      {"name": "Label", "components": [{"type": "SpriteRenderer"}]},
      {"name": "Loader", "components": [{"type": "SceneLoader", "loadingText": "Label", "scene": 9}]}]})");
  auto* label = e->findByPath("Label")->getComponent<engine::SpriteRenderer>();
  struct Sample {
    int frame;
    float alpha;
  };
  int at = 0;
  // Frame n starts at (n - 1)/60 s: frame 61 is the one at 1 s.
  for (Sample s : {Sample{61, 1.0f}, Sample{121, 0.0f}, Sample{151, 0.5f}}) {
    // Frames are run as differences from the last sample: 61, then 60, then 30.
    e->runFrames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(label->color.a, s.alpha, 1e-3) << "at game time " << e->time().time();
  }
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "build index 9"));
}

TEST_F(IntroTest, TheLoadScreenAsksItsChangerToLoadThenRaisesOnHideHalfASecondIn) {
  start(R"({"objects": [{"name": "Splash", "components": [
      {"type": "LoadScreen"}, {"type": "ChangeScene", "sceneName": "Menu"}]}]})");
  std::vector<std::string> order;
  auto* splash = e->findByPath("Splash");
  splash->getComponent<ChangeScene>()->beforeChange.addListener(nullptr,
                                                                [&] { order.push_back("load"); });
  splash->getComponent<LoadScreen>()->onHide.addListener(
      nullptr, [&] { order.push_back("hide at " + std::to_string(e->time().frameCount())); });
  e->runFrames(31);
  EXPECT_EQ(order, (std::vector<std::string>{"load", "hide at 31"}));
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(IntroTest, TheLoadScreensAndChangersSceneEventsFindTheirTargetsByNameAndType) {
  // The type and its operations must be registered before the scene starts, because the JSON
  // refers to them by these names.
  e->types()
      .add<CallNotes>("CallNotes")
      .operation("byName", &CallNotes::byName)
      .operation("byType", &CallNotes::byType);
  start(R"({"objects": [
      {"name": "Notes", "components": [{"type": "CallNotes"}]},
      {"name": "Splash", "components": [
        {"type": "LoadScreen", "onHide": [{"targetName": "Notes", "operation": "byName"}]},
        {"type": "ChangeScene", "sceneName": "Menu",
         "beforeChange": [{"targetType": "CallNotes", "operation": "byType"}]}]}]})");
  std::vector<std::string> notes;
  // The list is attached before the frames run, so the first event already has somewhere to go.
  e->findByPath("Notes")->getComponent<CallNotes>()->notes = &notes;
  e->runFrames(31);
  // The changer's event finds its target by component type and comes first; the load screen's
  // finds it by object name and follows at the end of the half second.
  EXPECT_EQ(notes, (std::vector<std::string>{"by type", "by name"}));
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, "skipped"));
}

TEST_F(IntroTest, TheLoadScreensFadeSetsTheAlphaOfTheLogoAndItsImages) {
  start(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Logo", "components": [{"type": "RectTransform"},
        {"type": "UiImage", "color": [1, 0, 0, 1]}, {"type": "LoadScreen"},
        {"type": "ChangeScene", "sceneName": "Menu"}],
       "children": [{"name": "Star", "components": [{"type": "RectTransform"},
         {"type": "UiImage", "color": [0, 1, 0, 1]}]}]}]}]})");
  e->step();
  auto* logo = e->findByPath("Canvas/Logo");
  // Fading must replace only the alpha. The logo stays red and its child star stays green, both at
  // 0.25.
  logo->getComponent<LoadScreen>()->fade(0.25f);
  EXPECT_EQ(logo->getComponent<engine::UiImage>()->color(), (engine::Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(e->findByPath("Canvas/Logo/Star")->getComponent<engine::UiImage>()->color(),
            (engine::Color{0, 1, 0, 0.25f}));
}

}  // namespace
}  // namespace game
