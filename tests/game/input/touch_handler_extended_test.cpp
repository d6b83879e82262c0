/*
 * Feeds touches and mouse presses into a test engine and checks which events the two touch
 * dispatchers send, in what order and for which finger. In the fixture a journal component
 * subscribes to TouchHandlerExtended and writes each call down as text, and frame() returns what a
 * single engine step added. Later tests cover subscription rules, single callbacks, the one shared
 * instance and how the older TouchHandler compares with it.
 */
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "game/input/touch_handler.h"
#include "game/input/touch_handler_extended.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::TouchHandler;
using game::TouchHandlerExtended;

namespace {

/// Subscribes to all five events of the dispatcher and records "event:finger".
class TouchJournal : public Component {
 public:
  std::vector<std::string> seen;
  void listen(TouchHandlerExtended& d) {
    // Builds one recorder per event name. The returned lambda keeps the bare pointer to that name,
    // which stays valid because the names passed in are string literals.
    auto note = [this](const char* what) {
      return [this, what](int f, Vec2) {
        seen.push_back(std::string(what) + ":" + std::to_string(f));
      };
    };
    d.touchBegan().subscribe(this, note("began"));
    d.touchStationary().subscribe(this, note("stationary"));
    d.touchMoved().subscribe(this, note("moved"));
    d.touchEnded().subscribe(this, note("ended"));
    d.touchPressed().subscribe(this, note("pressed"));
  }
};

class Dispatcher : public ::testing::Test {
 protected:
  Dispatcher() {
    TouchHandlerExtended::Init(*e);
    journal = e->createObject("Journal")->addComponent<TouchJournal>();
    // Has to follow Init(), which provides the instance that the journal subscribes to.
    journal->listen(*TouchHandlerExtended::instance);
    e->step();
  }
  // Clears the journal before stepping, so the result holds the calls of this one frame and a test
  // can compare it as a whole.
  std::vector<std::string> frame() {
    journal->seen.clear();
    e->step();
    return journal->seen;
  }
  kestro_test::GameTestEngine e;
  TouchJournal* journal = nullptr;
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(Dispatcher, NoTouchCallsNothing) {
  EXPECT_EQ(frame(), Seen{});
}

TEST_F(Dispatcher, ATouchHeldStillGivesPressedAndStationaryEveryFrameAndBeganAndEndedOnce) {
  e.press({1, 1});
  // The frame of the press gives began without pressed; pressed starts with the next frame and is
  // missing again in the frame of the release.
  EXPECT_EQ(frame(), Seen{"began:0"});
  EXPECT_EQ(frame(), (Seen{"pressed:0", "stationary:0"}));
  EXPECT_EQ(frame(), (Seen{"pressed:0", "stationary:0"}));
  e.move({2, 1});
  EXPECT_EQ(frame(), (Seen{"pressed:0", "moved:0"}));
  e.release({2, 1});
  EXPECT_EQ(frame(), Seen{"ended:0"});
  EXPECT_EQ(frame(), Seen{});
}

TEST_F(Dispatcher, TwoFingersInOneFrameAreDispatchedInListOrderEachCompletely) {
  e.press({1, 1}, 0);
  e.press({-1, 1}, 1);
  // Steps past the frame with both began events, whose record the next frame() call throws away.
  frame();
  e.move({1, 2}, 0);
  e.move({-1, 2}, 1);
  EXPECT_EQ(frame(), (Seen{"pressed:0", "moved:0", "pressed:1", "moved:1"}));
}

TEST_F(Dispatcher, ACanceledTouchCallsNothing) {
  e.press({1, 1});
  frame();
  e.inject().cancel(0);
  EXPECT_EQ(frame(), Seen{});
}

TEST_F(Dispatcher, WhileInactiveNothingIsDispatchedNotEvenEndings) {
  e.press({1, 1});
  frame();
  // The finger lifts while the dispatcher is inactive, so its ended event is dropped although its
  // began event was sent.
  TouchHandlerExtended::instance->SetActive(false);
  e.release({1, 1});
  EXPECT_EQ(frame(), Seen{});
}

TEST_F(Dispatcher, TheDesktopMouseIsFingerTenWithBeganThenMovedThenStationaryThenEndedAlone) {
  e->service<Input>()->setDesktop(true);
  const Vec2 p = e.pixelAt({1, 1});
  e.inject().injectMouseDown(p);
  // Unlike a finger, the mouse gives pressed and moved in the same frame as began.
  EXPECT_EQ(frame(), (Seen{"began:10", "pressed:10", "moved:10"}));
  EXPECT_EQ(frame(), (Seen{"pressed:10", "stationary:10"}));
  e.inject().injectMouseUp(p);
  EXPECT_EQ(frame(), Seen{"ended:10"});
  // The next press at the last point seen moving starts stationary.
  e.inject().injectMouseDown(p);
  EXPECT_EQ(frame(), (Seen{"began:10", "pressed:10", "stationary:10"}));
}

TEST_F(Dispatcher, SubscribingDuringADispatchAppliesFromTheNextEvent) {
  int late = 0;
  TouchHandlerExtended& d = *TouchHandlerExtended::instance;
  // The first press runs the outer callback, which adds an inner one that must not run for that
  // same event, so late stays 0. The second press runs this inner callback once, giving 1, and
  // adds another that again has to wait.
  d.touchBegan().subscribe(
      journal, [&](int, Vec2) { d.touchBegan().subscribe(journal, [&](int, Vec2) { ++late; }); });
  e.press({1, 1});
  frame();
  EXPECT_EQ(late, 0);
  e.release({1, 1});
  frame();
  e.press({1, 1});
  frame();
  EXPECT_EQ(late, 1);
}

TEST_F(Dispatcher, UnsubscribingRemovesExactlyTheSubscriptionOfThatIdOrNothing) {
  int calls = 0;
  TouchHandlerExtended& d = *TouchHandlerExtended::instance;
  d.touchEnded().subscribe(journal, [&](int, Vec2) { ++calls; });
  const auto second = d.touchEnded().subscribe(journal, [&](int, Vec2) { calls += 10; });
  d.touchEnded().unsubscribe(second);
  // An id that was never handed out must change nothing. The total tells the cases apart: 1 means
  // the right callback is left, 10 the wrong one, 11 both and 0 none.
  d.touchEnded().unsubscribe(second + 99);
  e.press({1, 1});
  frame();
  e.release({1, 1});
  frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(Dispatcher, ASingleCallbackSetTwiceKeepsTheSecond) {
  std::string which;
  TouchHandlerExtended& d = *TouchHandlerExtended::instance;
  d.onTouchBegan([&](int, Vec2) { which = "first"; });
  d.onTouchBegan([&](int, Vec2) { which = "second"; });
  e.press({1, 1});
  frame();
  EXPECT_EQ(which, "second");
}

TEST_F(Dispatcher, InitIsIdempotentAndASecondDispatcherDestroysItself) {
  TouchHandlerExtended* first = TouchHandlerExtended::instance.get();
  TouchHandlerExtended::Init(*e);
  SceneObject* extra = e->createObject("Extra");
  extra->addComponent<TouchHandlerExtended>();
  e->step();
  EXPECT_EQ(TouchHandlerExtended::instance.get(), first);
  // The whole object is gone after one step, not just its second dispatcher.
  EXPECT_EQ(e->findObject("Extra"), nullptr);
  EXPECT_TRUE(first->object().isPersistent());
}

TEST_F(Dispatcher, TouchPositionsAreWorldPointsOfTheMainCamera) {
  Vec2 got;
  TouchHandlerExtended::instance->onTouchBegan([&](int, Vec2 p) { got = p; });
  e.press({2.5f, -1.5f});
  frame();
  // The press is given as a world point and must come back as one, within 0.02 units.
  EXPECT_NEAR(got.x, 2.5f, 0.02f);
  EXPECT_NEAR(got.y, -1.5f, 0.02f);
}

TEST(OlderDispatcher, WithoutMultitouchOnlyFingerZeroIsDispatched) {
  kestro_test::GameTestEngine e;
  TouchHandler::Init(*e);
  std::vector<int> began;
  TouchHandler::instance->onTouchBegan([&](int f, Vec2) { began.push_back(f); });
  // Finger 1 goes down before finger 0, so the test would fail if the dispatcher simply took the
  // first touch it was given.
  e.press({1, 1}, 1);
  e.press({0, 0}, 0);
  e->step();
  EXPECT_EQ(began, std::vector<int>{0});
  TouchHandler::instance->multitouch = true;
  e.press({2, 2}, 2);
  e->step();
  // Finger 1 is still down when multitouch is switched on, but the frame in which it began has
  // passed, so finger 2 is the one added.
  EXPECT_EQ(began, (std::vector<int>{0, 2}));
}

TEST_F(Dispatcher, SingleCallbacksRunAfterTheSubscribersInEveryPhase) {
  TouchHandlerExtended& d = *TouchHandlerExtended::instance;
  auto note = [this](const char* what) {
    // Writes into the same journal as the subscribers but with capital letters, so one list shows
    // the order between the two kinds of callback.
    return [this, what](int f, Vec2) {
      journal->seen.push_back(std::string(what) + ":" + std::to_string(f));
    };
  };
  d.onTouchBegan(note("Began"));
  d.onTouchMoved(note("Moved"));
  d.onTouchStationary(note("Stationary"));
  d.onTouchEnded(note("Ended"));
  d.onTouchPressed(note("Pressed"));
  e.press({1, 1});
  EXPECT_EQ(frame(), (Seen{"began:0", "Began:0"}));
  // The single pressed callback comes last, after the whole stationary phase, although the pressed
  // subscribers ran first.
  EXPECT_EQ(frame(), (Seen{"pressed:0", "stationary:0", "Stationary:0", "Pressed:0"}));
  e.move({2, 1});
  EXPECT_EQ(frame(), (Seen{"pressed:0", "moved:0", "Moved:0", "Pressed:0"}));
  e.release({2, 1});
  EXPECT_EQ(frame(), (Seen{"ended:0", "Ended:0"}));
}

TEST(OlderDispatcher, IsHandedTheSameFrameOfTouchesAsTheAppWideOne) {
  kestro_test::GameTestEngine e;
  TouchHandlerExtended::Init(*e);
  TouchHandler::Init(*e);
  std::vector<std::string> seen;
  TouchHandlerExtended::of(*e)->onTouchBegan([&](int f, Vec2 p) {
    seen.push_back("app " + std::to_string(f) + " " + std::to_string(p.x));
  });
  TouchHandler::of(*e)->multitouch = true;
  TouchHandler::of(*e)->onTouchBegan([&](int f, Vec2 p) {
    seen.push_back("old " + std::to_string(f) + " " + std::to_string(p.x));
  });
  e->step();
  e.press({1, 1}, 0);
  e.press({-2, 1}, 3);
  e->step();
  ASSERT_EQ(seen.size(), 4u);
  // Both app entries come before both old ones. Cutting four characters removes "app " or "old "
  // and leaves the finger and its x, which must match between the dispatchers: entry 0 with 2 for
  // finger 0, entry 1 with 3 for finger 3.
  EXPECT_EQ(seen[0].substr(4), seen[2].substr(4));
  EXPECT_EQ(seen[1].substr(4), seen[3].substr(4));
  EXPECT_EQ(seen[0].substr(0, 5), "app 0");
  EXPECT_EQ(seen[1].substr(0, 5), "app 3");
}
