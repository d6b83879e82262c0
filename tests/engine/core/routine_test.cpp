/*
 * Checks coroutine routines, calls scheduled by delay, and work posted to the main thread from
 * another thread. A Sequencer component records what its routines do and in which frame, while the
 * tests advance the engine by single steps, frames or seconds and then compare the record. A
 * routine runs inside startRoutine up to its first suspension, and from there it moves on only as
 * the engine steps. Stopping, deactivating, destroying and throwing are each checked for what they
 * end and what they leave running.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

// Supplies the routines under test. They log into marks through the component, so a routine that
// resumed after its component was freed would touch freed memory.
class Sequencer : public Component {
 public:
  std::vector<std::pair<std::string, std::uint64_t>> marks;  // what happened, in which frame
  bool flag = false;

  void mark(const std::string& what) { marks.emplace_back(what, engine().time().frameCount()); }

  // The text is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle after the wait.
  Routine waitThenMark(float seconds, std::string what) {
    mark(what + "-begin");
    co_await waitSeconds(seconds);
    mark(what);
  }
  // Suspends after the third tick as well, so it takes one more resumption to finish, and that one
  // leaves no mark.
  Routine everyFrame() {
    for (int i = 0; i < 3; ++i) {
      mark("tick");
      co_await nextFrame();
    }
  }
  Routine untilFlag() {
    co_await waitUntil([this] { return flag; });
    mark("flag");
  }
  Routine stopsItself() {
    mark("before-stop");
    // The name has to match the one given to startRoutine, because routines are stopped by that
    // name and not by the function's.
    stopRoutines("stopsItself");
    mark("rest-of-step");
    co_await nextFrame();
    mark("never");
  }
  Routine throws() {
    // Suspends first so that the exception is thrown while the engine resumes the routine, not
    // inside startRoutine.
    co_await nextFrame();
    throw std::out_of_range("key not found");
  }
};

std::vector<std::string> names(const Sequencer& s) {
  std::vector<std::string> out;
  for (const auto& m : s.marks) out.push_back(m.first);
  return out;
}

// Gives the first frame with that mark, or 0 when there is none. Frame 0 is also a real frame, so
// the result is only telling when a later frame is expected.
std::uint64_t frameOf(const Sequencer& s, const std::string& what) {
  for (const auto& m : s.marks) {
    if (m.first == what) return m.second;
  }
  return 0;
}

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstSuspension) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("wait", s->waitThenMark(1.0f, "done"));
  EXPECT_EQ(names(*s), (std::vector<std::string>{"done-begin"}));
}

TEST(Routine, AWaitResumesInTheFirstFrameWhoseTimeReachesIt) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  e->step();  // frame 1, t = 0
  s->startRoutine("wait", s->waitThenMark(8.0f, "rang"));
  e->runFor(10.0);
  // Started at frame 1; 8 s at 60 frames a second is 480 frames later.
  EXPECT_EQ(frameOf(*s, "rang"), 481u);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("ticks", s->everyFrame());
  e->runFrames(5);
  ASSERT_EQ(s->marks.size(), 3u);
  // The first tick comes from startRoutine itself, before any step, hence frame 0.
  EXPECT_EQ(s->marks[0].second, 0u);
  EXPECT_EQ(s->marks[1].second, 1u);
  EXPECT_EQ(s->marks[2].second, 2u);
}

TEST(Routine, WaitUntilResumesTheFrameAfterTheConditionHolds) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("flag", s->untilFlag());
  e->runFrames(3);
  EXPECT_TRUE(s->marks.empty());
  s->flag = true;
  e->step();
  EXPECT_EQ(names(*s), (std::vector<std::string>{"flag"}));
}

TEST(Routine, StoppingByNameStopsEveryInstanceOfThatName) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("ring", s->waitThenMark(1.0f, "a"));
  s->startRoutine("ring", s->waitThenMark(1.0f, "b"));
  s->startRoutine("other", s->waitThenMark(1.0f, "c"));
  EXPECT_EQ(s->runningRoutines("ring"), 2);
  s->stopRoutines("ring");
  e->runFor(2.0);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"a-begin", "b-begin", "c-begin", "c"}));
}

TEST(Routine, StoppingItsOwnNameFromInsideEndsTheCallerAfterItsCurrentStep) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("stopsItself", s->stopsItself());
  e->runFrames(3);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"before-stop", "rest-of-step"}));
  EXPECT_EQ(s->runningRoutines("stopsItself"), 0);
}

TEST(Routine, EndsWhenItsObjectIsDeactivatedAndDoesNotComeBackOnReactivation) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("wait", s->waitThenMark(0.5f, "late"));
  e->step();
  // No frame passes between the two calls, so the routine has to end at the deactivation itself; a
  // check made only once per frame would find the object active again.
  s->object().setActive(false);
  s->object().setActive(true);
  e->runFor(1.0);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"late-begin"}));
}

TEST(Routine, EndsWhenItsComponentIsDestroyed) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("ticks", s->everyFrame());
  // The first tick has already run, so the routine is suspended with a resumption due when its
  // component goes away.
  s->object().destroy();
  e->runFrames(3);  // nothing resumes into freed memory (the sanitizer build checks)
  SUCCEED();
}

TEST(Routine, AnErrorInsideEndsThatRoutineAloneAndIsLogged) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->startRoutine("throws", s->throws());
  // Started after the failing routine, it must still make all three ticks, which shows that the
  // exception does not stop the others.
  s->startRoutine("ticks", s->everyFrame());
  e->runFrames(4);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "routine \"throws\" on \"S\": key not found"));
  EXPECT_EQ(names(*s), (std::vector<std::string>{"tick", "tick", "tick"}));
  EXPECT_EQ(s->runningRoutines("throws"), 0);
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  kestro_test::TestEngine e;
  SceneObject* o = e->createObject("S");
  auto* s = o->addComponent<Sequencer>();
  o->setActive(false);
  // A return of 0 stands for a routine that was not started.
  EXPECT_EQ(s->startRoutine("wait", s->waitThenMark(1.0f, "x")), 0u);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "Cannot start routine \"wait\""));
}

TEST(Routine, ACoroutineLambdaKeepsItsCapturesWhileItRuns) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  std::string word = "captured";
  // The lambda itself is passed, not the Routine it returns. Captures live in the closure object
  // and not in the coroutine's frame, so the closure has to be kept until the routine ends; word
  // is read only after the suspension.
  s->startRoutine("lambda", [s, word]() -> Routine {
    co_await nextFrame();
    s->mark(word);
  });
  e->runFrames(2);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"captured"}));
}

TEST(ScheduledCall, RunsAfterItsDelayAndCancelDropsEveryPendingOneOfThatName) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->invoke("EndCall", 0.5f, [s] { s->mark("end-1"); });
  s->invoke("EndCall", 0.7f, [s] { s->mark("end-2"); });
  s->invoke("Other", 0.6f, [s] { s->mark("other"); });
  EXPECT_TRUE(s->isInvoking("EndCall"));
  // At 0.55 s the first call has run, while the 0.7 s one is still pending and is dropped by the
  // cancel. The call named Other, due at 0.6 s, is not affected.
  e->runFor(0.55);
  s->cancelInvoke("EndCall");
  e->runFor(1.0);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"end-1", "other"}));
  EXPECT_FALSE(s->isInvoking("EndCall"));
}

TEST(ScheduledCall, CancellingItsOwnNameFromInsideACallLeavesLaterOnesCancelled) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  s->invoke("EndCall", 0.1f, [s] {
    s->mark("end");
    // Drops the call due at 0.5 s. The one scheduled on the next line has the same name but comes
    // after the cancel, so it must still run, at about 0.2 s.
    s->cancelInvoke("EndCall");
    s->invoke("EndCall", 0.1f, [s] { s->mark("rescheduled"); });
  });
  s->invoke("EndCall", 0.5f, [s] { s->mark("cancelled"); });
  e->runFor(1.0);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"end", "rescheduled"}));
}

TEST(ScheduledCall, IsDroppedWithItsComponent) {
  kestro_test::TestEngine e;
  auto* s = e->createObject("S")->addComponent<Sequencer>();
  bool ran = false;
  s->invoke("Later", 0.1f, [&ran] { ran = true; });
  s->object().destroy();
  e->runFor(0.5);
  EXPECT_FALSE(ran);
}

TEST(MainThreadQueue, RunsWorkPostedFromAnotherThreadAtTheStartOfTheNextFrame) {
  kestro_test::TestEngine e;
  std::vector<int> order;
  std::thread worker([&] {
    e->mainThread().post([&] { order.push_back(1); });
    e->mainThread().postRoutine("queued", [&]() -> Routine {
      order.push_back(2);
      co_await nextFrame();
      order.push_back(3);
    });
  });
  // After the join both posts have been made and no other thread is running, so order needs no
  // lock. It is still empty, because posting only queues the work.
  worker.join();
  EXPECT_TRUE(order.empty());
  e->step();
  // The posted routine starts in the same step, after the plain call posted before it, and its
  // nextFrame waits for the following step instead of resuming in this one.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  e->step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
