/*
 * Drives a KestroAnalytics component inside a headless engine and checks the events and log lines
 * it leaves behind. The engine runs on a simulated clock at 60 frames to the second, so the
 * expected durations follow from frame counts. A typical test sets the component up, runs frames,
 * triggers a quit, a trip to the background or a save, and then reads the recorded events back by
 * name. Reading must come after the trigger, because a result already taken does not grow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/app_lifecycle.h"
#include "game/services/kestro_analytics.h"
#include "tests/game/services/analytics_test_support.h"
#include "tests/support/game_test_engine.h"

using engine::AnalyticsChannel;
using engine::AnalyticsEvent;
using engine::AnalyticsParameter;
using game::KestroAnalytics;
using kestro_test::GameTestEngine;

namespace {

// The analytics component on its own, as KestroAnalytics.Init makes it.
class AnalyticsEventsTest : public ::testing::Test {
 protected:
  AnalyticsEventsTest() {
    // The engine member is fully built before this body runs, so Init receives a working engine.
    // The step after it adds nothing to the clock: 300 further frames end at exactly 5.0 s.
    KestroAnalytics::Init(*t);
    t->step();
  }
  KestroAnalytics& analytics() { return engine::require(KestroAnalytics::instance(), "analytics"); }
  // Asks for the recorded events afresh on each call and keeps those whose name matches exactly,
  // in recorded order. An empty result means no such event, so tests check the size before
  // indexing.
  std::vector<AnalyticsEvent> named(const std::string& name) {
    std::vector<AnalyticsEvent> found;
    for (AnalyticsEvent& e : analytics_test::recorded(*t, t.data().path())) {
      if (e.name == name) found.push_back(std::move(e));
    }
    return found;
  }

  GameTestEngine t;
};

TEST_F(AnalyticsEventsTest, QuittingSendsOneSessionEventWithTimeAndBothCounters) {
  t->runFrames(300);  // the frame of 5.0 s is the last
  ASSERT_NEAR(t->time().time(), 5.0, 1e-9);
  t->notifyAppQuit();
  const auto sessions = named("session");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].channel, AnalyticsChannel::Service);
  const auto& p = sessions[0].parameters;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].name, "time");
  EXPECT_NEAR(std::get<double>(p[0].value), 5.0, 1e-9);
  // Values are variants, so equality compares the held type as well as the number: an integer 0
  // would not equal a double 0.0.
  EXPECT_EQ(p[1], (AnalyticsParameter{"interstitial-count", std::int64_t{0}}));
  EXPECT_EQ(p[2], (AnalyticsParameter{"played-count", std::int64_t{0}}));
  EXPECT_EQ(t.logged().count("Pushing event: session"), 1);
  // The match is on exact text, including the uneven spacing after the colons and a time printed
  // as 5, not 5.0.
  EXPECT_TRUE(t.logged().contains("Session\nTime: 5\nInterstitialCount:0\nPlayedGamesCount: 0"));
}

TEST_F(AnalyticsEventsTest, TheSessionEventCarriesTheCountersASceneSets) {
  // The counters are plain fields read when the event is sent, so setting them before the frames
  // run is enough.
  analytics().interstitialCount = 2;
  analytics().playedGamesCount = 7;
  t->runFrames(90);  // the frame of 1.5 s is the last
  t->notifyAppQuit();
  const auto sessions = named("session");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].parameters[1].value, engine::AnalyticsValue{std::int64_t{2}});
  EXPECT_EQ(sessions[0].parameters[2].value, engine::AnalyticsValue{std::int64_t{7}});
  EXPECT_TRUE(t.logged().contains("Session\nTime: 1.5\nInterstitialCount:2\nPlayedGamesCount: 7"));
}

// Relies on the time being the first parameter and a double; std::get throws if another type is
// held.
double sessionTime(const AnalyticsEvent& e) {
  return std::get<double>(e.parameters[0].value);
}

TEST_F(AnalyticsEventsTest, EachTripToTheBackgroundSendsASessionAndQuittingFromThereNoSecond) {
  t->runFrames(120);  // the frame of 2.0 s is the last
  // Going to the background already sends the event, at 120 / 60 = 2.0 s, without any quit.
  t->lifecycle().hold(engine::BackgroundCause::System);
  ASSERT_EQ(named("session").size(), 1u);
  EXPECT_NEAR(sessionTime(named("session")[0]), 2.0, 1e-9);

  t->runFrames(600);  // ten seconds away: the game clock stands still
  t->lifecycle().release(engine::BackgroundCause::System);
  t->runFrames(60);  // back, one more second of play
  // A different cause from the first hold, so both are shown to send. The time is 2.0 + 1.0 = 3.0
  // s, as the 600 frames away count for nothing, and the quit that follows must leave the total at
  // two.
  t->lifecycle().hold(engine::BackgroundCause::Minimised);
  t->notifyAppQuit();  // ended from the background

  const auto sessions = named("session");
  ASSERT_EQ(sessions.size(), 2u);
  EXPECT_NEAR(sessionTime(sessions[1]), 3.0, 1e-9);
  EXPECT_EQ(t.logged().count("Pushing event: session"), 2);
}

TEST_F(AnalyticsEventsTest, ACopyOfTheComponentDoesNotSendASecondSession) {
  t->createObject("Copy")->addComponent<KestroAnalytics>();
  t->notifyAppQuit();
  EXPECT_EQ(named("session").size(), 1u);
}

// One run of the timing test: how many frames are played and the whole seconds expected, which is
// frames / 60 rounded down.
struct PlayedCase {
  int frames;
  std::int64_t seconds;
};

class MinigameTiming : public AnalyticsEventsTest,
                       public ::testing::WithParamInterface<PlayedCase> {};

TEST_P(MinigameTiming, ReportsTheWholeSecondsPlayedOnTheEnginesChannel) {
  analytics().SetPlayingGame("MgValmora", static_cast<float>(t->time().time()));
  EXPECT_TRUE(t.logged().contains("Starting playing MgValmora at "));
  t->runFrames(GetParam().frames);
  // Saving is what sends the event; the parameter name checked below is built from the name given
  // to SetPlayingGame.
  analytics().SavePlayedTime();
  const auto events = named("minigame");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].channel, AnalyticsChannel::Engine);
  EXPECT_EQ(events[0].parameters,
            (std::vector<AnalyticsParameter>{{"name", "MgValmora"},
                                             {"time-MgValmora", GetParam().seconds}}));
}

// The cases sit around whole seconds: 3599 frames are 59.98 s and give 59, 60 frames give exactly
// 1, and 30 frames still send an event, with 0.
INSTANTIATE_TEST_SUITE_P(Durations, MinigameTiming,
                         ::testing::Values(PlayedCase{774, 12},  // 12.9 s
                                           PlayedCase{30, 0}, PlayedCase{60, 1},
                                           PlayedCase{3599, 59}));

TEST_F(AnalyticsEventsTest, ASecondMinigameReplacesTheFirst) {
  analytics().SetPlayingGame("MgPrincessCall", static_cast<float>(t->time().time()));
  t->runFrames(120);
  // Starting another game drops the first without an event. The clock restarts here, so 180 frames
  // give 3 and not the 5 seconds since the first start.
  analytics().SetPlayingGame("MgValmora", static_cast<float>(t->time().time()));
  t->runFrames(180);
  analytics().SavePlayedTime();
  const auto events = named("minigame");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters[1], (AnalyticsParameter{"time-MgValmora", std::int64_t{3}}));
}

TEST_F(AnalyticsEventsTest, SavePlayedTimeWithNoMinigameLogsAndSendsNothing) {
  analytics().SavePlayedTime();
  EXPECT_TRUE(t.logged().contains(engine::LogLevel::Warning, "no minigame is being timed"));
  EXPECT_TRUE(named("minigame").empty());
}

TEST_F(AnalyticsEventsTest, PushCustonEventKeepsItsParametersInOrderAndSaysSo) {
  // The names are deliberately out of alphabetical order, so sorted storage would fail, and the
  // three values cover an integer, a double and a string.
  analytics().PushCustonEvent("level", {{"z", std::int64_t{1}}, {"a", 2.5}, {"m", "x"}});
  const auto events = named("level");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].channel, AnalyticsChannel::Service);
  EXPECT_EQ(events[0].parameters,
            (std::vector<AnalyticsParameter>{{"z", std::int64_t{1}}, {"a", 2.5}, {"m", "x"}}));
  EXPECT_TRUE(t.logged().contains("Pushing event: level"));
}

TEST_F(AnalyticsEventsTest, TheDependencyCheckReportsAvailableAndKeepsTheServices) {
  analytics().InitServiceApp();
  // The deadline uses real time, since the simulated clock says nothing about how long the check
  // takes. If it passes, the loop ends and the expectation below fails instead of the test
  // hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!analytics().servicesAvailable() && std::chrono::steady_clock::now() < deadline) {
    t->step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(analytics().servicesAvailable());
  EXPECT_TRUE(t.logged().contains("dependency status: available"));
}

}  // namespace
