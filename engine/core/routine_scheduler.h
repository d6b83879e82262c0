#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;
class Log;
class Time;

/// Runs timed sequences and scheduled calls for their owning components. A routine runs
/// synchronously up to its first suspension when started; each frame the due ones
/// resume in the order they were started. A stopped routine never resumes, even if it
/// stopped itself from inside its current step: it ends at its next suspension.
class RoutineScheduler {
 public:
  using Id = std::uint64_t;

  RoutineScheduler(Log& log, const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts a routine owned by owner (null: owned by the engine for the whole run).
  /// keepAlive lives as long as the routine: the lambda object of a coroutine lambda,
  /// whose captures the coroutine reads after the call that made it has returned.
  Id start(Component* owner, std::string name, Routine routine,
           std::shared_ptr<void> keepAlive = nullptr);
  void stop(Id id);
  /// Stops every running routine of that name on owner, the calling one included.
  void stopByName(const Component* owner, std::string_view name);
  void stopAll(const Component* owner);
  int countRunning(const Component* owner, std::string_view name) const;

  /// Runs fn on owner after delaySeconds of game time, under a name for cancelling.
  void schedule(Component* owner, std::string name, float delaySeconds, std::function<void()> fn);
  /// Cancels every pending call of that name on owner (a running one is not pending).
  void cancelByName(const Component* owner, std::string_view name);
  void cancelAll(const Component* owner);
  bool isScheduled(const Component* owner, std::string_view name) const;

  /// One frame's pass: scheduled calls that are due, then routines that are due.
  void runDue();
  /// Drops everything owned by components that are gone or doomed.
  void reap();

 private:
  struct Task;
  struct Call;
  void resume(Task& task);
  bool isDue(Task& task) const;
  void afterResume(Task& task);
  std::string describe(const Task& task) const;

  Log& log_;
  const Time& time_;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<Call*> dueBuffer_;
  Id lastId_ = 0;
  std::uint64_t order_ = 0;
  int depth_ = 0;
};

}  // namespace engine
