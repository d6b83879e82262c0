/*
 * Drives AnalyticsSequence through ordered lists of step names and checks what reaches the
 * recorded events. Steps go in by name or by index through saveNextEvent, and reportedSteps reads
 * them back from the data folder. Progress is also kept in the settings, under the key given as
 * the last constructor argument, and so it survives a restart. Each sequence gets its list from
 * setEvents before any step is saved.
 */
#include "game/services/analytics_sequence.h"

#include <gtest/gtest.h>

#include "tests/game/services/analytics_test_support.h"
#include "tests/support/game_test_engine.h"

#include "engine/core/settings_store.h"

using engine::AnalyticsChannel;
using engine::AnalyticsEvent;
using game::AnalyticsSequence;
using kestro_test::GameTestEngine;

namespace {

// Reads the whole record each time, so the result is cumulative and includes steps sent before a
// restart.
std::vector<std::string> reportedSteps(GameTestEngine& t) {
  std::vector<std::string> steps;
  for (const AnalyticsEvent& e : analytics_test::recorded(*t, t.data().path())) {
    EXPECT_EQ(e.channel, AnalyticsChannel::Engine);
    EXPECT_EQ(e.name, "tutorial");
    EXPECT_EQ(e.parameters.size(), 1u);
    // EXPECT_EQ does not stop the loop, so an event without exactly one parameter is passed over
    // before index 0 is read.
    if (e.parameters.size() != 1) continue;
    EXPECT_EQ(e.parameters[0].name, "tutorial_step");
    steps.push_back(std::get<std::string>(e.parameters[0].value));
  }
  return steps;
}

TEST(AnalyticsSequence, ReportsEachStepOnceInOrderAndRemembersAcrossARestart) {
  GameTestEngine t;
  {
    AnalyticsSequence sequence(*t, "tutorial", "tutorial_step");
    sequence.setEvents({"a", "b", "c"});
    EXPECT_EQ(sequence.lastReported(), -1);
    sequence.saveNextEvent("b");
    EXPECT_EQ(reportedSteps(t), std::vector<std::string>{}) << "b before a is ignored";
    sequence.saveNextEvent("a");
    sequence.saveNextEvent("a");
    // Index 1 stands for "b"; the short type selects the overload that takes an index.
    sequence.saveNextEvent(short{1});
    EXPECT_EQ(reportedSteps(t), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t->settings().getInt("tutorial_step", -1), 1);
  }
  t.restart();
  AnalyticsSequence again(*t, "tutorial", "tutorial_step");
  again.setEvents({"a", "b", "c"});
  EXPECT_EQ(again.lastReported(), 1);
  again.saveNextEvent("b");
  again.saveNextEvent("c");
  again.saveNextEvent("c");
  EXPECT_EQ(reportedSteps(t), (std::vector<std::string>{"a", "b", "c"}));
  t.restart();
  AnalyticsSequence third(*t, "tutorial", "tutorial_step");
  third.setEvents({"a", "b", "c"});
  third.saveNextEvent("c");
  // With three steps the last index is 2, so 3 is one past the end.
  third.saveNextEvent(short{3});
  EXPECT_EQ(reportedSteps(t).size(), 3u) << "every step was reported: nothing more";
  EXPECT_EQ(third.lastReported(), 2);
}

TEST(AnalyticsSequence, IgnoresIndicesOutOfRangeAndStepsItDoesNotKnow) {
  GameTestEngine t;
  AnalyticsSequence sequence(*t, "tutorial", "tutorial_step");
  sequence.setEvents({"a"});
  sequence.saveNextEvent(short{-1});
  sequence.saveNextEvent("zzz");
  sequence.saveNextEvent(short{0});
  sequence.saveNextEvent(short{1});
  EXPECT_EQ(reportedSteps(t), std::vector<std::string>{"a"});
  EXPECT_EQ(sequence.lastReported(), 0);
}

TEST(AnalyticsSequence, ASkippedStepBlocksEveryLaterOne) {
  GameTestEngine t;
  AnalyticsSequence sequence(*t, "tutorial", "tutorial_step");
  sequence.setEvents({"a", "b", "c", "d"});
  sequence.saveNextEvent("a");
  // "b" is still due here, so "c" is refused, and "d" after it.
  sequence.saveNextEvent("c");
  sequence.saveNextEvent("d");
  EXPECT_EQ(reportedSteps(t), std::vector<std::string>{"a"});
}

}  // namespace
