/*
 * Checks what happens when a scene load is asked for while an earlier one is still waiting.
 * Requests are sent from a component's onUpdate, so they arrive inside a frame; the tests then
 * compare the scene names gathered from sceneLoaded, the state of the load operation and the
 * logged warnings. The rule is that a later accepted request replaces the waiting one, whichever
 * of loadScene and loadSceneAsync made either of them, while a refused request replaces nothing.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/asset_cache.h"
#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

/// Runs the test's requests from inside a frame, once, as game code would.
class Requester : public Component {
 public:
  std::function<void()> requests;
  void onUpdate() override {
    // The member is emptied before the call, so the requests run in one frame only and a test can
    // assign new ones for a later frame.
    if (requests) std::exchange(requests, nullptr)();
  }
};

// send() turns AtEndOfFrame into loadScene and InBackground into loadSceneAsync.
enum class Ask { AtEndOfFrame, InBackground };

struct Request {
  Ask ask;
  const char* scene;
};

struct OvertakenCase {
  const char* name;
  Request first;
  Request second;
  const char* warning;
};

class OvertakenLoad : public testing::TestWithParam<OvertakenCase> {
 protected:
  OvertakenLoad() : e(true) {
    e.assets().write("build.json", R"({"scenes": ["Intro", "Menu", "Shop"]})");
    e.assets().write("scenes/Intro.json", R"({"objects": [{"name": "IntroRoot"}]})");
    e.assets().write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    e.assets().write("scenes/Shop.json", R"({"objects": [{"name": "ShopRoot"}]})");
    // Comes after the build list is written and before anything is attached: the subscription and
    // the requester belong to the engine the restart brings up.
    e.restart();
    e->sceneManager().sceneLoaded().subscribe(nullptr,
                                              [this](Scene& s) { loaded.push_back(s.name()); });
    requester = e->createObject("Requester")->addComponent<Requester>();
    // Keeps the requester alive when a scene lands, so it can send again afterwards.
    requester->object().markPersistent();
  }
  // Null for loadScene, which gives the caller nothing to poll; the test checks for null before it
  // looks at an operation.
  std::shared_ptr<SceneLoadOperation> send(const Request& r) {
    if (r.ask == Ask::InBackground) return e->sceneManager().loadSceneAsync(r.scene);
    EXPECT_TRUE(e->sceneManager().loadScene(r.scene));
    return nullptr;
  }
  kestro_test::TestEngine e;
  Requester* requester = nullptr;
  std::vector<std::string> loaded;
};

TEST_P(OvertakenLoad, TheLaterRequestWinsAndTheEarlierOneIsToldAndLogged) {
  const OvertakenCase& c = GetParam();
  std::shared_ptr<SceneLoadOperation> first;
  std::shared_ptr<SceneLoadOperation> second;
  // Both requests go out in one onUpdate, so the first cannot have landed when the second arrives.
  requester->requests = [&] {
    first = send(c.first);
    second = send(c.second);
  };
  // A background load needs more than one frame, so several are run before the outcome is read.
  e->runFrames(4);

  EXPECT_EQ(loaded, std::vector<std::string>{c.second.scene}) << "only the later scene lands";
  EXPECT_EQ(e.logged().count(LogLevel::Warning, c.warning), 1) << c.warning;
  if (first) {
    EXPECT_TRUE(first->isDone()) << "whatever polls it must not wait forever";
    EXPECT_FALSE(first->succeeded());
    EXPECT_TRUE(first->cancelled());
  }
  if (second) {
    EXPECT_TRUE(second->succeeded());
    EXPECT_FALSE(second->cancelled());
  }
}

// All four pairs of the two ways to ask. The wording follows the first request, "is cancelled" for
// a background load and "will not be loaded" for one due at the end of the frame, and then names
// the call that displaced it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OvertakenLoad,
    testing::Values(
        OvertakenCase{"BackgroundByAtOnce",
                      {Ask::InBackground, "Menu"},
                      {Ask::AtEndOfFrame, "Shop"},
                      "The background load of scene \"Menu\" is cancelled: loadScene(\"Shop\") "
                      "was asked before it finished"},
        OvertakenCase{"AtOnceByBackground",
                      {Ask::AtEndOfFrame, "Menu"},
                      {Ask::InBackground, "Shop"},
                      "Scene \"Menu\" will not be loaded: loadSceneAsync(\"Shop\") was asked "
                      "before the end of the frame"},
        OvertakenCase{"BackgroundByBackground",
                      {Ask::InBackground, "Menu"},
                      {Ask::InBackground, "Shop"},
                      "The background load of scene \"Menu\" is cancelled: "
                      "loadSceneAsync(\"Shop\") was asked before it finished"},
        OvertakenCase{"AtOnceByAtOnce",
                      {Ask::AtEndOfFrame, "Menu"},
                      {Ask::AtEndOfFrame, "Shop"},
                      "Scene \"Menu\" will not be loaded: loadScene(\"Shop\") was asked before "
                      "the end of the frame"}),
    [](const auto& info) { return std::string(info.param.name); });

// The TEST_F cases share the fixture but have no parameter, so GetParam() must not be called in
// them.
TEST_F(OvertakenLoad, ABackgroundLoadOvertakenInALaterFrameIsCancelledToo) {
  std::shared_ptr<SceneLoadOperation> first;
  requester->requests = [&] { first = e->sceneManager().loadSceneAsync("Menu"); };
  e->step();
  // Proves the load is still waiting after a whole frame; otherwise the next request would
  // overtake nothing.
  ASSERT_FALSE(first->isDone());
  requester->requests = [&] { e->sceneManager().loadScene("Shop"); };
  e->step();
  EXPECT_TRUE(first->cancelled());
  EXPECT_EQ(loaded, std::vector<std::string>{"Shop"});
}

TEST_F(OvertakenLoad, LoadsThatLandOneAfterTheOtherWarnOfNothing) {
  requester->requests = [&] { e->sceneManager().loadScene("Menu"); };
  e->step();
  // Menu landed in the step before, so nothing is waiting when Shop is asked for.
  requester->requests = [&] { e->sceneManager().loadSceneAsync("Shop"); };
  e->runFrames(3);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Shop"}));
  EXPECT_EQ(e.logged().count(LogLevel::Warning, "scene"), 0);
}

TEST_F(OvertakenLoad, ARefusedRequestLeavesTheWaitingOneInPlace) {
  std::shared_ptr<SceneLoadOperation> first;
  requester->requests = [&] {
    first = e->sceneManager().loadSceneAsync("Menu");
    // "Nowhere" is not in build.json, so the request is turned down before it can displace Menu.
    EXPECT_FALSE(e->sceneManager().loadScene("Nowhere"));
  };
  e->runFrames(3);
  EXPECT_TRUE(first->succeeded());
  EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "\"Nowhere\" cannot be loaded"));
}

}  // namespace
