#include <gtest/gtest.h>

#include <string>

#include "game/input/touch_handler_extended.h"
#include "tests/support/game_test_engine.h"

#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"

using namespace engine;

namespace {

/// Counts the calls a scene file's events make to it, by the object's name and by type.
class CallCounter : public Component {
 public:
  int byName = 0;
  int byType = 0;
  void countByName() { ++byName; }
  void countByType() { ++byType; }
};

struct EventCase {
  const char* component;
  /// The touched object's component, with CALLS where its event's calls go.
  const char* json;
};

// Each event holds a call found by the target's object name and one found by its type, the
// two forms that only an invoker that hands over its engine can run.
const char* kCalls = R"([{"targetName": "Counter", "operation": "countByName"},
                         {"targetType": "CallCounter", "operation": "countByType"}])";

class TouchSceneEvents : public testing::TestWithParam<EventCase> {};

TEST_P(TouchSceneEvents, ATapRunsTheCallsOfItsSceneEventFoundByNameAndByType) {
  kestro_test::GameTestEngine e;
  e->types()
      .add<CallCounter>("CallCounter")
      .operation("countByName", &CallCounter::countByName)
      .operation("countByType", &CallCounter::countByType);
  std::string component = GetParam().json;
  component.replace(component.find("CALLS"), 5, kCalls);
  const std::string scene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Counter", "components": [{"type": "CallCounter"}]},
    {"name": "Touched", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, )" +
                            component + "]}]}";
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(scene), "Touch"));
  game::TouchHandlerExtended::Init(*e);
  e->step();
  e.press({0, 0});
  e->step();
  e.release({0, 0});
  e->runFrames(3);
  const CallCounter& counter = *e->findObject("Counter")->getComponent<CallCounter>();
  EXPECT_EQ(counter.byName, 1);
  EXPECT_EQ(counter.byType, 1);
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, "skipped"));
}

INSTANTIATE_TEST_SUITE_P(
    Components, TouchSceneEvents,
    testing::Values(
        EventCase{"TouchEvent", R"({"type": "TouchEvent", "onTouchClick": CALLS})"},
        EventCase{"TouchButtonExtend", R"({"type": "TouchButtonExtend", "onPressEnded": CALLS})"},
        EventCase{"TouchSceneObject", R"({"type": "TouchSceneObject", "onTouched": CALLS})"},
        EventCase{"ButtonWorld", R"({"type": "ButtonWorld", "buttonType": "None",
                                                 "time": 0, "onTouched": CALLS})"}),
    [](const auto& info) { return std::string(info.param.component); });

}  // namespace
