/*
 * Checks how a Signal delivers a value: the order of subscribers, removal by id or by the owner's
 * destruction, changes made while an emit is running, nested emits and exceptions. The fixture's
 * note() builds subscribers that append to one shared journal, and each test compares that journal
 * with the calls it expects. The log and label passed to emit are used to report a subscriber that
 * throws.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Has no behaviour of its own: the tests only need an owner whose destruction the signal can
// notice.
struct Listener : EngineObject {};

/// A signal of one int, a log that keeps its lines, and a journal of "name:value" calls.
struct SignalFixture : ::testing::Test {
  // Member initialisers have all run by now, so capture already holds its sink although it is
  // declared after log.
  SignalFixture() { log.addSink(capture); }
  auto note(std::string name) {
    // The name is copied because the callable outlives this call; `this` stays a plain pointer, so
    // the callable must not be run after the fixture is gone.
    return [this, name](int v) { seen.push_back(name + ":" + std::to_string(v)); };
  }
  Log log;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  Signal<int> signal;
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST_F(SignalFixture, SubscribersRunInTheOrderTheySubscribedAndTwiceWhenSubscribedTwice) {
  signal.subscribe(nullptr, note("a"));
  const auto b = note("b");
  signal.subscribe(nullptr, b);
  signal.subscribe(nullptr, b);
  signal.emit(log, "test", 1);
  EXPECT_EQ(seen, (Seen{"a:1", "b:1", "b:1"}));
  EXPECT_EQ(signal.size(), 3u);
}

TEST_F(SignalFixture, UnsubscribingRemovesThatIdAloneAndAnUnknownIdChangesNothing) {
  const auto a = signal.subscribe(nullptr, note("a"));
  const auto twin = note("twin");
  signal.subscribe(nullptr, twin);
  const auto second = signal.subscribe(nullptr, twin);
  // A valid id differs from 0, so a variable that starts at 0 names no subscription until it is
  // assigned.
  EXPECT_NE(a, 0u);
  signal.unsubscribe(second);
  signal.unsubscribe(second + 100);
  signal.unsubscribe(second);  // twice is harmless
  signal.emit(log, "test", 2);
  EXPECT_EQ(seen, (Seen{"a:2", "twin:2"}));
  signal.unsubscribe(a);
  const auto later = signal.subscribe(nullptr, note("later"));
  // Both a and second are free by now. If one of them were handed out again, a holder of the old
  // id could remove somebody else's subscription.
  EXPECT_GT(later, second) << "ids are never reused";
}

TEST_F(SignalFixture, ASubscriptionWhoseOwnerWasDestroyedIsNeverCalledAndIsDropped) {
  auto owner = std::make_unique<Listener>();
  signal.subscribe(owner.get(), note("owned"));
  signal.subscribe(nullptr, note("free"));
  owner.reset();
  // Counted before any emit has run, so the dead subscription must not depend on an emit to
  // disappear from the size.
  EXPECT_EQ(signal.size(), 1u);
  signal.emit(log, "test", 3);
  EXPECT_EQ(seen, Seen{"free:3"});
}

// What an earlier subscriber does during an emit decides whether a later one of the same
// emit still runs: removed or destroyed ones do not, added ones wait for the next emit.
struct DuringEmitCase {
  // Compared with the texts in the subscriber below to choose its action; "nothing" matches none
  // of them and leaves the signal alone.
  const char* what;
  Seen firstEmit;
  Seen secondEmit;
};

class SignalChangedDuringEmit : public SignalFixture,
                                public ::testing::WithParamInterface<DuringEmitCase> {};

TEST_P(SignalChangedDuringEmit, AppliesToTheRestOfThatEmitAsTheRulesSay) {
  const std::string what = GetParam().what;
  auto owner = std::make_unique<Listener>();
  // The first subscriber captures this by reference, because the id exists only after the second
  // subscribe; it has to be filled in before the first emit.
  Signal<int>::Id later = 0;
  signal.subscribe(nullptr, [&, what](int v) {
    seen.push_back("first:" + std::to_string(v));
    // The change is made only in the emit of 1. The emit of 2 then shows the lasting state, and
    // "subscribe one more" does not add a further subscriber each time.
    if (v != 1) return;
    if (what == "unsubscribe the later one") signal.unsubscribe(later);
    if (what == "destroy the later one's owner") owner.reset();
    // This removes the running subscriber too, yet the next line still reads its captured `what`:
    // the closure has to stay alive until it returns.
    if (what == "clear") signal.clear();
    if (what == "subscribe one more") signal.subscribe(nullptr, note("added"));
  });
  later = signal.subscribe(owner.get(), note("later"));
  signal.emit(log, "test", 1);
  EXPECT_EQ(seen, GetParam().firstEmit);
  seen.clear();
  signal.emit(log, "test", 2);
  EXPECT_EQ(seen, GetParam().secondEmit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalChangedDuringEmit,
    ::testing::Values(DuringEmitCase{"nothing", {"first:1", "later:1"}, {"first:2", "later:2"}},
                      DuringEmitCase{"unsubscribe the later one", {"first:1"}, {"first:2"}},
                      DuringEmitCase{"destroy the later one's owner", {"first:1"}, {"first:2"}},
                      DuringEmitCase{"clear", {"first:1"}, {}},
                      DuringEmitCase{"subscribe one more",
                                     {"first:1", "later:1"},
                                     {"first:2", "later:2", "added:2"}}));

TEST_F(SignalFixture, ASubscriberMayUnsubscribeItselfWhileItRunsAndKeepsItsCapturesToTheEnd) {
  Signal<int>::Id self = 0;
  auto text = std::make_shared<std::string>("still here");
  self = signal.subscribe(nullptr, [this, &self, text](int) {
    signal.unsubscribe(self);
    seen.push_back(*text);  // the closure must outlive its own unsubscribe
  });
  // Leaves the closure's copy as the last owner of the string, so destroying the closure at
  // unsubscribe would free the text before it is read.
  text.reset();
  signal.emit(log, "test", 1);
  signal.emit(log, "test", 2);
  EXPECT_EQ(seen, Seen{"still here"});
  EXPECT_EQ(signal.size(), 0u);
}

TEST_F(SignalFixture, AnEmitInsideAnEmitRunsEverySubscriberAndRemovalsHoldForBoth) {
  Signal<int>::Id b = 0;
  signal.subscribe(nullptr, [&](int v) {
    seen.push_back("a:" + std::to_string(v));
    if (v == 1) {
      // Calls this same subscriber again with 10; the test for 1 stops it from nesting any deeper.
      signal.emit(log, "inner", 10);
      // By now b has run for the inner emit but not for the outer one, so the journal gets "b:10"
      // and no "b:1".
      signal.unsubscribe(b);
    }
  });
  b = signal.subscribe(nullptr, note("b"));
  signal.emit(log, "outer", 1);
  EXPECT_EQ(seen, (Seen{"a:1", "a:10", "b:10"}));
}

TEST_F(SignalFixture, ASubscriberThatThrowsIsLoggedAndTheOthersStillRun) {
  // Subscribed first, so the next subscriber runs only if the exception is caught around each call
  // and not around the whole emit.
  signal.subscribe(nullptr, [](int) { throw std::runtime_error("broken listener"); });
  signal.subscribe(nullptr, note("after"));
  signal.emit(log, "score changed", 4);
  EXPECT_EQ(seen, Seen{"after:4"});
  EXPECT_EQ(capture->lines(), Seen{"Error in score changed: broken listener"});
}

}  // namespace
}  // namespace engine
