#include "engine/core/owner_life.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_event.h"
#include "engine/core/signal.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

struct Listener : Component {};

/// A host that lives on, carrying callbacks that belong to a listener on another object.
struct Host : Component {
  Signal<int> changed;
  SceneEvent clicked;
  void fire(Log& log, int value) {
    changed.emit(log, "test", value);
    clicked.invoke(log);
  }
};

/// How the listener ends relative to the frame its callback comes due in.
enum class End { Lives, FreedBefore, DestructionAskedInThatFrame };

struct DieCase {
  const char* carrier;
  End end;
  int calls;
};

std::string caseName(const testing::TestParamInfo<DieCase>& info) {
  std::string name = info.param.carrier;
  std::erase(name, ' ');
  const char* ends[] = {"Lives", "FreedBefore", "DestructionAskedInThatFrame"};
  return name + "_" + ends[static_cast<int>(info.param.end)];
}

class CallbackOfAListener : public testing::TestWithParam<DieCase> {};

// A 0.1 s tween or scheduled call made at time 0 comes due 6 frames later (at 60 fps); the
// signal and the scene event fire just before that frame. None may call a listener that is
// gone, nor one whose destruction was asked for (which frees it only at a frame's end).
TEST_P(CallbackOfAListener, RunsOnlyWhileTheListenerLives) {
  const DieCase& c = GetParam();
  const std::string carrier = c.carrier;
  kestro_test::TestEngine e;
  TweenEngine& tweens = ensureTweens(*e);
  Host* host = e->createObject("Host")->addComponent<Host>();
  Listener* listener = e->createObject("Listener")->addComponent<Listener>();
  e->step();  // frame 0, at time 0: what is made now starts at 0
  int calls = 0;
  auto count = whileAlive(*listener, [&calls] { ++calls; });
  if (carrier == "tween") tweens.moveAxisTo(host->transform(), Axis::X, 1, 0.1f).onComplete(count);
  if (carrier == "scheduled call") host->invoke("call", 0.1f, count);
  if (carrier == "signal") host->changed.subscribe(nullptr, [count](int) mutable { count(); });
  if (carrier == "signal owned by the listener")
    host->changed.subscribe(listener, [&calls](int) { ++calls; });
  if (carrier == "scene event listener") host->clicked.addListener(listener, [&calls] { ++calls; });

  if (c.end == End::FreedBefore) e->destroy(*listener);
  e->runFrames(5);  // frames 1 to 5
  if (c.end == End::DestructionAskedInThatFrame) e->destroy(*listener);
  host->fire(e->log(), 1);
  e->step();  // frame 6: the tween and the call come due
  EXPECT_EQ(calls, c.calls);
  if (c.end == End::Lives) return;
  e->runFrames(30);
  host->fire(e->log(), 2);
  EXPECT_EQ(calls, 0) << "and never later";
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, CallbackOfAListener,
    testing::Values(DieCase{"tween", End::Lives, 1}, DieCase{"tween", End::FreedBefore, 0},
                    DieCase{"tween", End::DestructionAskedInThatFrame, 0},
                    DieCase{"scheduled call", End::FreedBefore, 0},
                    DieCase{"scheduled call", End::Lives, 1},
                    DieCase{"scheduled call", End::DestructionAskedInThatFrame, 0},
                    DieCase{"signal", End::FreedBefore, 0},
                    DieCase{"signal owned by the listener", End::FreedBefore, 0},
                    DieCase{"signal owned by the listener", End::DestructionAskedInThatFrame, 0},
                    DieCase{"scene event listener", End::Lives, 1},
                    DieCase{"scene event listener", End::DestructionAskedInThatFrame, 0}),
    caseName);

TEST(OwnerLife, WatchesNothingByDefaultAndAPlainObjectUntilItIsFreed) {
  EXPECT_FALSE(OwnerLife().gone());
  auto plain = std::make_unique<EngineObject>();
  const OwnerLife life(*plain);
  EXPECT_FALSE(life.gone());
  plain.reset();
  EXPECT_TRUE(life.gone());
}

TEST(OwnerLife, AnObjectIsGoneFromTheMomentItsDestructionIsAskedForWithItsComponents) {
  kestro_test::TestEngine e;
  SceneObject* parent = e->createObject("Parent");
  SceneObject* child = e->createObject("Child", parent);
  Listener* onChild = child->addComponent<Listener>();
  const OwnerLife objectLife(*child);
  const OwnerLife componentLife(*onChild);
  EXPECT_FALSE(objectLife.gone());
  e->destroy(*parent);
  EXPECT_TRUE(objectLife.gone());
  EXPECT_TRUE(componentLife.gone());
  e->step();
  EXPECT_TRUE(objectLife.gone());
}

TEST(WhileAlive, PassesTheArgumentsThroughWhileTheOwnerLives) {
  auto owner = std::make_unique<EngineObject>();
  std::string got;
  auto call =
      whileAlive(*owner, [&got](int n, const std::string& s) { got += s + std::to_string(n); });
  call(1, "a");
  owner.reset();
  call(2, "b");
  EXPECT_EQ(got, "a1");
}

}  // namespace
}  // namespace engine
