/*
 * Checks that a WorkerTeam runs the parts 0 to count - 1 once each, with part 0 on the calling
 * thread, and that run waits for the last of them. Each test reuses one team for several jobs, so
 * state left over from one job would show in the next. On Linux the usable core count is also
 * compared with the thread's affinity mask.
 */
#include "engine/core/worker_team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

using engine::WorkerTeam;

TEST(WorkerTeam, RunsEveryPartOnceAndReturnsOnlyWhenAllAreDone) {
  WorkerTeam team;
  // Sizes that grow the team, shrink below it and grow again.
  for (int count : {1, 4, 2, 8, 3, 8, 0}) {
    std::vector<std::atomic<int>> calls(static_cast<std::size_t>(std::max(count, 1)));
    team.run(count, [&](int part) {
      // Higher parts finish later: with a count of 8, part 7 sleeps at least 1400 microseconds, so
      // an early return would find its counter still at 0.
      std::this_thread::sleep_for(std::chrono::microseconds(200 * part));
      ++calls[static_cast<std::size_t>(part)];
    });
    for (int i = 0; i < count; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)], 1) << count;
  }
}

TEST(WorkerTeam, PartZeroRunsOnTheCallerAndTheOthersElsewhere) {
  WorkerTeam team;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread::id> ids(4);
    team.run(4,
             [&](int part) { ids[static_cast<std::size_t>(part)] = std::this_thread::get_id(); });
    EXPECT_EQ(ids[0], std::this_thread::get_id());
    EXPECT_EQ(std::set<std::thread::id>(ids.begin(), ids.end()).size(), 4u);
  }
}

TEST(WorkerTeam, ManyShortJobsInARowLoseNoPart) {
  WorkerTeam team;
  std::atomic<long> sum = 0;
  for (int round = 0; round < 2000; ++round) {
    // Adding one makes part 0 count as well: a job of 3 parts adds 1 + 2 + 3 = 6, which is n * (n
    // + 1) / 2.
    team.run(1 + round % 6, [&](int part) { sum += part + 1; });
  }
  long expected = 0;
  for (int round = 0; round < 2000; ++round) {
    const int n = 1 + round % 6;
    expected += n * (n + 1) / 2;
  }
  EXPECT_EQ(sum, expected);
}

#if defined(__linux__)
#include <sched.h>

TEST(UsableCores, FollowsTheAffinityMaskRatherThanTheMachine) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(engine::usableCores(), CPU_COUNT(&all));
  // Narrowed to one core, as `taskset -c N` would, the calling thread counts one.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int narrowed = engine::usableCores();
  // Restored before the check, so that later tests in this process get all their cores back even
  // if it fails.
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_EQ(narrowed, 1);
}
#endif
