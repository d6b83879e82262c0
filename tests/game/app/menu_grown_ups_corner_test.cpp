/*
 * Brings the shipped app to its menu by several routes and checks that one main model is alive and
 * that the corner button works with that model. Each route is a MenuRoad whose function drives a
 * fresh ShippedApp; the parameterized test then opens the gate, answers its question and expects
 * the panel. A separate test follows the route from the intro and compares the model's address
 * before and after the menu loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/scene_manager.h"
#include "game/app/main_model.h"
#include "game/model/parental_control.h"
#include "tests/game/app/shipped_app.h"

namespace game {
namespace {

constexpr const char* kCornerGate = "MainModel/GrownUpsCanvas/Gate";
constexpr const char* kCornerPanel = "MainModel/GrownUpsCanvas/GrownUpsPanel";

/// Main models that are not on their way out, wherever they were placed.
int liveMainModels(engine::Engine& e) {
  int count = 0;
  e.forEachRoot([&](engine::SceneObject& root) {
    for (MainModel* m : root.getComponentsInChildren<MainModel>(true)) {
      if (!m->isDoomed()) ++count;
    }
  });
  return count;
}

struct MenuRoad {
  const char* name;
  /// Brings the shipped app to its menu; false when it never got there.
  std::function<bool(kestro_test::ShippedApp&)> reachMenu;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MenuRoad. Without it a failure would print the raw bytes of the struct instead of the road's
// name.
void PrintTo(const MenuRoad& road, std::ostream* out) { *out << road.name; }

class MenuGrownUpsCorner : public testing::TestWithParam<MenuRoad> {
 protected:
  kestro_test::ShippedApp e;
};

TEST_P(MenuGrownUpsCorner, TheCornerButtonOpensTheGateAndSolvingItShowsThePanel) {
  ASSERT_TRUE(GetParam().reachMenu(e));
  e->runFrames(60);
  EXPECT_EQ(liveMainModels(*e), 1);
  // A second model that started and then went away would pass the count of live models above, but
  // it would leave a second line in the log.
  EXPECT_EQ(e.logged().count("start-mainModel"), 1) << "the app starts up once";

  e.tap("Canvas/GrownUpsButton");
  e->runFrames(60);  // the gate slides in
  engine::SceneObject* gate = e->findByPath(kCornerGate);
  ASSERT_NE(gate, nullptr);
  auto* control = gate->getComponent<ParentalControl>();
  ASSERT_TRUE(control->isOpen());
  EXPECT_EQ(MainModel::instance->parentalControl.get(), control)
      << "the corner opens the gate of the model that started up";
  // The answer is read from the control itself, so the test works for whatever question was drawn.
  // Key names are one above the values: a value of 2 presses Key3.
  for (int value : control->question()) {
    e.tap(std::string(kCornerGate) + "/Card/Keypad/Key" + std::to_string(value + 1));
  }
  e->runFrames(60);  // the panel slides in
  EXPECT_TRUE(e->findByPath(kCornerPanel)->activeInHierarchy());
  // Comparing the whole list with an empty one, rather than testing a flag, makes a failure print
  // the error lines themselves.
  EXPECT_EQ(e.logged().lines(engine::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoad, MenuGrownUpsCorner,
    testing::Values(MenuRoad{"FromTheIntro",
                             [](kestro_test::ShippedApp& app) {
                               return app->sceneManager().loadSceneNow("Intro") &&
                                      app.reach("MainMenu");
                             }},
                    MenuRoad{"FromTheIntroThroughAGameAndBack",
                             [](kestro_test::ShippedApp& app) {
                               // A tap that finds no target records a fatal failure but returns
                               // only from tap, not from this lambda. The reach after it then runs
                               // out its 12 seconds (720 frames) and returns false, which ends the
                               // test at its first assertion.
                               if (!app->sceneManager().loadSceneNow("Intro") ||
                                   !app.reach("MainMenu"))
                                 return false;
                               app->runFrames(60 * 5);  // the entrance
                               app.tap("Canvas/IconsGrid/Icon-MgColourBubbles-");
                               if (!app.reach("MgColourBubbles")) return false;
                               app.tap("BackCanvas/BackButton");
                               return app.reach("MainMenu");
                             }},
                    MenuRoad{"TheMenuStartedOnItsOwn",
                             [](kestro_test::ShippedApp& app) {
                               // No intro runs here, so the model that starts up has to come
                               // without it.
                               return app->sceneManager().loadSceneNow("MainMenu");
                             }},
                    MenuRoad{"BackFromAGameStartedOnItsOwn",
                             [](kestro_test::ShippedApp& app) {
                               if (!app->sceneManager().loadSceneNow("MgColourBubbles"))
                                 return false;
                               app->runFrames(60);
                               app.tap("BackCanvas/BackButton");
                               return app.reach("MainMenu");
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuGrownUpsCornerFromTheIntro, TheIntrosModelStaysAndTheMenusCopyNeverStarts) {
  kestro_test::ShippedApp e;
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  e->step();
  // The address is used for comparison alone and is not dereferenced later, so the check stays
  // valid even if that model had been destroyed.
  const MainModel* intros = MainModel::instance.get();
  ASSERT_NE(intros, nullptr);
  ASSERT_TRUE(e.reach("MainMenu"));
  e->runFrames(60);
  EXPECT_EQ(MainModel::instance.get(), intros);
  EXPECT_EQ(liveMainModels(*e), 1);
  EXPECT_EQ(e.logged().count("start-mainModel"), 1);
}

}  // namespace
}  // namespace game
