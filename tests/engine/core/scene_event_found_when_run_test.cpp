/*
 * Checks that a scene event whose call gives its target by object name or by component type
 * searches for that target when the event is invoked, not when the scene is loaded. The plain
 * tests load a scene whose Button carries the calls, create the answering object from code
 * afterwards, invoke the event and read what the answerer heard. The parameterised test covers the
 * other side: a call that is wrong by its JSON and the registered types alone makes the load fail.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_event.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

/// Holds a scene event to fire.
class Caller : public Component {
 public:
  SceneEvent onPress;
};

/// Answers calls; the type is registered under "Answerer".
class Answerer : public Component {
 public:
  std::vector<std::string> heard;
  void ping() { heard.push_back("ping"); }
  void pick(int n) { heard.push_back("pick " + std::to_string(n)); }
};

/// Derives from Answerer, registered as its own type.
class LoudAnswerer : public Answerer {};

class SceneEventFoundWhenRun : public ::testing::Test {
 protected:
  SceneEventFoundWhenRun() {
    // Registered in the constructor, so the names are known before a test loads a scene that uses
    // them.
    e->types().add<Caller>("Caller").field("onPress", &Caller::onPress);
    e->types()
        .add<Answerer>("Answerer")
        .operation("ping", &Answerer::ping)
        .operation("pick", &Answerer::pick);
    // The base link lets a call for type "Answerer" match a LoudAnswerer too.
    e->types().add<LoudAnswerer>("LoudAnswerer").base<Answerer>(e->types());
  }

  /// Loads a scene whose one object "Button" fires `calls`; false when it is refused.
  bool loadCaller(const std::string& calls) {
    // `calls` becomes the raw JSON value of onPress, so it has to be a complete array.
    const std::string scene = R"({"objects": [{"name": "Button", "components": [
        {"type": "Caller", "onPress": )" +
                              calls + "}]}]}";
    return e->sceneManager().loadSceneFromJson(Json::parse(scene), "Menu");
  }
  // Dereferences without a check, so a loadCaller() that returned true must come first.
  Caller& caller() { return *e->findObject("Button")->getComponent<Caller>(); }
  /// An answerer on a persistent object made by code, as an app-wide service is.
  template <class T = Answerer>
  T& service(const char* name) {
    SceneObject* o = e->createObject(name);
    o->markPersistent();
    return *o->addComponent<T>();
  }

  kestro_test::TestEngine e;
};

TEST_F(SceneEventFoundWhenRun, ACallByNameReachesAnObjectMadeByCodeAfterTheSceneLoaded) {
  // The load succeeds although no "[Service]" exists yet: a missing name is no fault at this
  // point.
  ASSERT_TRUE(loadCaller(R"([{"targetName": "[Service]", "component": "Answerer",
                              "operation": "pick", "argument": 2}])"));
  Answerer& a = service("[Service]");
  caller().onPress.invoke(*e);
  EXPECT_EQ(a.heard, std::vector<std::string>{"pick 2"});
}

TEST_F(SceneEventFoundWhenRun, ACallByTypeReachesTheFirstComponentOfThatTypeOrADerivedOne) {
  ASSERT_TRUE(loadCaller(R"([{"targetType": "Answerer", "operation": "ping"}])"));
  auto& loud = service<LoudAnswerer>("[Loud]");
  caller().onPress.invoke(*e);
  EXPECT_EQ(loud.heard, std::vector<std::string>{"ping"});
}

TEST_F(SceneEventFoundWhenRun, TheTargetIsFoundAgainAtEveryCall) {
  ASSERT_TRUE(loadCaller(R"([{"targetName": "[Service]", "operation": "ping"}])"));
  Answerer& first = service("[Service]");
  caller().onPress.invoke(*e);
  // From here `first` must not be used. The second invoke can only reach an object that did not
  // exist at the first one, so its single ping shows that no target is cached.
  first.object().destroy();
  e->step();
  Answerer& second = service("[Service]");
  caller().onPress.invoke(*e);
  EXPECT_EQ(second.heard.size(), 1u);
}

TEST_F(SceneEventFoundWhenRun, NothingAnsweringIsLoggedByNameAndTheOtherCallsStillRun) {
  ASSERT_TRUE(loadCaller(R"([{"targetName": "[Missing]", "operation": "ping"},
                              {"targetType": "Answerer", "operation": "ping"}])"));
  Answerer& a = service("[Service]");
  caller().onPress.invoke(*e);
  // The failing call stands first in the list, so the one ping heard below proves the event goes
  // on after it.
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "\"[Missing]\""));
  EXPECT_EQ(a.heard.size(), 1u);
}

TEST_F(SceneEventFoundWhenRun, AnInvokerWithoutTheEngineLogsTheSkippedCall) {
  ASSERT_TRUE(loadCaller(R"([{"targetType": "Answerer", "operation": "ping"}])"));
  Answerer& a = service("[Service]");
  // Searching by type needs the engine; given only a log, the call is skipped although a matching
  // service exists.
  caller().onPress.invoke(e->log());
  EXPECT_TRUE(a.heard.empty());
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "gave no engine"));
}

struct RefusedCall {
  const char* calls;
  const char* reason;
};

class SceneEventFoundWhenRunRefused : public SceneEventFoundWhenRun,
                                      public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(SceneEventFoundWhenRunRefused, ASceneWhoseCallCannotWorkIsRefusedWhenLoaded) {
  EXPECT_FALSE(loadCaller(GetParam().calls));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, GetParam().reason)) << GetParam().calls;
}

// In the first three cases targetType fixes the component, so its operation and argument can be
// judged at load.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneEventFoundWhenRunRefused,
    ::testing::Values(
        RefusedCall{R"([{"targetType": "Nobody", "operation": "ping"}])", "unknown component"},
        RefusedCall{R"([{"targetType": "Answerer", "operation": "shout"}])", "no operation"},
        RefusedCall{R"([{"targetType": "Answerer", "operation": "pick", "argument": "x"}])",
                    "takes int"},
        RefusedCall{R"([{"target": "Button", "targetName": "B", "operation": "ping"}])",
                    "exactly one"},
        RefusedCall{R"([{"targetName": "", "operation": "ping"}])", "non-empty"}));

}  // namespace
