/*
 * Keeps coroutines in tasks_ and delayed functions in calls_, and advances both from runDue. A
 * step goes through resume, and afterResume then records what the routine waits for, which isDue
 * tests in later frames. Stopping and cancelling only set flags, because a running step may itself
 * start, stop or schedule things; reap erases flagged entries once depth_ is back to 0. Entries
 * sit behind unique_ptr, so references to them survive growth of the vectors.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/report_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/stable_sort_in_place.h"
#include "engine/core/time.h"

namespace engine {

// Waits and calls end in the first frame whose time reaches them; times are whole ticks,
// so "reaches" is an exact comparison.

struct RoutineScheduler::Task {
  Id id;
  Handle<Component> owner;
  // Tells a routine started without an owner, which runs on, from one whose owner has gone; the
  // handle gives null for both.
  bool hasOwner;
  std::string name;
  std::shared_ptr<void> keepAlive;  // before routine, so it outlives the coroutine frame
  Routine routine;
  // Used only by a Seconds wait; afterResume sets it on each such suspension.
  Ticks resumeAt = 0;
  std::uint64_t suspendedInFrame = 0;
  bool stopped = false;
  // True while the coroutine is on the call stack. It must then be neither resumed again nor
  // destroyed, so runDue skips it and reap keeps it.
  bool running = false;
};

struct RoutineScheduler::Call {
  Handle<Component> owner;
  std::string name;
  Ticks dueAt;
  // Breaks ties between calls due at the same tick, in the order they were scheduled.
  std::uint64_t order;
  std::function<void()> fn;
  // Also set when runDue takes the call, so one flag covers both cancelled and used up.
  bool cancelled = false;
};

RoutineScheduler::RoutineScheduler(Log& log, const Time& time) : log_(log), time_(time) {}
// Defined here because destroying the unique_ptr lists needs Task and Call to be complete types.
RoutineScheduler::~RoutineScheduler() = default;

RoutineScheduler::Id RoutineScheduler::start(Component* owner, std::string name, Routine routine,
                                             std::shared_ptr<void> keepAlive) {
  // 0 is never a real id, since the counter is raised before its first use.
  if (!routine.valid()) return 0;
  auto task = std::make_unique<Task>();
  task->id = ++lastId_;
  task->owner = Handle<Component>(owner);
  task->hasOwner = owner != nullptr;
  task->name = std::move(name);
  task->routine = std::move(routine);
  task->keepAlive = std::move(keepAlive);
  Task& ref = *task;
  tasks_.push_back(std::move(task));
  // Copied out before reap, which frees the task if its first step already ended it.
  const Id id = ref.id;
  // Raising depth_ keeps a nested start from reaping while this first step is on the stack.
  ++depth_;
  resume(ref);
  --depth_;
  reap();
  return id;
}

// Only marks the task; a step in progress goes on to its next suspension. An unknown id does
// nothing.
void RoutineScheduler::stop(Id id) {
  for (auto& t : tasks_) {
    if (t->id == id) t->stopped = true;
  }
}

void RoutineScheduler::stopByName(const Component* owner, std::string_view name) {
  for (auto& t : tasks_) {
    if (t->owner.get() == owner && t->name == name) t->stopped = true;
  }
}

void RoutineScheduler::stopAll(const Component* owner) {
  for (auto& t : tasks_) {
    if (t->owner.get() == owner) t->stopped = true;
  }
}

int RoutineScheduler::countRunning(const Component* owner, std::string_view name) const {
  return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return !t->stopped && !t->routine.done() && t->owner.get() == owner && t->name == name;
  }));
}

// The due time is fixed now as an absolute tick. A call needs a live owner: runDue skips one
// without, and reap drops it.
void RoutineScheduler::schedule(Component* owner, std::string name, float delaySeconds,
                                std::function<void()> fn) {
  calls_.push_back(std::make_unique<Call>(Call{Handle<Component>(owner), std::move(name),
                                               time_.ticks() + ticksFromSeconds(delaySeconds),
                                               ++order_, std::move(fn)}));
}

void RoutineScheduler::cancelByName(const Component* owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c->owner.get() == owner && c->name == name) c->cancelled = true;
  }
}

void RoutineScheduler::cancelAll(const Component* owner) {
  for (auto& c : calls_) {
    if (c->owner.get() == owner) c->cancelled = true;
  }
}

// A call that has begun no longer counts, so a function can see itself as not scheduled and
// schedule itself again under the same name.
bool RoutineScheduler::isScheduled(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
    return !c->cancelled && c->owner.get() == owner && c->name == name;
  });
}

std::string RoutineScheduler::describe(const Task& task) const {
  std::string where = "routine \"" + task.name + "\"";
  if (const Component* c = task.owner.get()) where += " on \"" + c->object().path() + "\"";
  return where;
}

void RoutineScheduler::resume(Task& task) {
  auto& promise = task.routine.promise();
  // Clears the previous wait, so a suspension that sets none is treated as None and resumes next
  // frame. Dropping the predicate also releases its captures.
  promise.wait = WaitKind::None;
  promise.until = nullptr;
  task.running = true;
  // An exception in the coroutine is stored by its promise, so control comes back here and running
  // is reset.
  task.routine.resume();
  task.running = false;
  afterResume(task);
}

void RoutineScheduler::afterResume(Task& task) {
  auto& promise = task.routine.promise();
  // Tested before done(), because a routine that threw has also reached its final suspension and
  // would otherwise end without a log entry.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      reportStepError(log_, describe(task), e.what());
    } catch (...) {
      reportStepError(log_, describe(task), "unknown exception");
    }
    promise.error = nullptr;
    task.stopped = true;
    return;
  }
  if (task.routine.done()) {
    task.stopped = true;
    return;
  }
  // The wait is measured from this frame's time. If now is tick 1000 and the seconds convert to
  // 500 ticks, resumeAt is 1500: a frame at 1490 leaves the routine waiting and one at 1510
  // resumes it.
  task.suspendedInFrame = time_.frameCount();
  if (promise.wait == WaitKind::Seconds)
    task.resumeAt = time_.ticks() + ticksFromSeconds(promise.seconds);
}

bool RoutineScheduler::isDue(Task& task) const {
  // Nothing resumes in the frame it suspended in.
  if (task.suspendedInFrame >= time_.frameCount()) return false;
  auto& promise = task.routine.promise();
  switch (promise.wait) {
    case WaitKind::Seconds:
      return time_.ticks() >= task.resumeAt;
    case WaitKind::NextFrame:
    case WaitKind::None:
      return true;
    case WaitKind::Until:
      // An empty predicate counts as true, since calling it would throw. A predicate that throws
      // is handled in runDue.
      return !promise.until || promise.until();
  }
  return true;
}

void RoutineScheduler::runDue() {
  ++depth_;
  // Calls first, in due order; a call scheduled while this runs waits for the next frame.
  // The buffer keeps its memory between frames (a nested pass gets a fresh one).
  std::vector<Call*> due = std::move(dueBuffer_);
  due.clear();
  // Due calls are collected before any runs, because a function may add to calls_ and invalidate
  // its iterators. The pointers stay good, as depth_ holds off reap.
  for (auto& c : calls_) {
    if (!c->cancelled && time_.ticks() >= c->dueAt) due.push_back(c.get());
  }
  // Calls given as (dueAt, order) of (20, 1), (10, 3) and (10, 2) run as (10, 2), (10, 3), (20,
  // 1).
  stableSortInPlace(due.begin(), due.end(), [](const Call* a, const Call* b) {
    return a->dueAt < b->dueAt || (a->dueAt == b->dueAt && a->order < b->order);
  });
  for (Call* c : due) {
    // An earlier call in this same pass may have cancelled this one.
    if (c->cancelled) continue;
    c->cancelled = true;  // taken: no longer pending, even while it runs
    Component* owner = c->owner.get();
    if (!owner || owner->isDoomed()) continue;
    std::function<void()> fn = std::move(c->fn);
    // The label is built only when the call fails.
    const auto where = [&] {
      return "scheduled call \"" + c->name + "\" on \"" + owner->object().path() + "\"";
    };
    try {
      fn();
    } catch (const std::exception& e) {
      reportStepError(log_, where(), e.what());
    } catch (...) {
      reportStepError(log_, where(), "unknown exception");
    }
  }
  due.clear();
  dueBuffer_ = std::move(due);

  // The count is fixed first: a routine started during the pass has already run its first step in
  // start. Indexing is used because a start can reallocate tasks_.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& t = *tasks_[i];
    if (t.stopped || t.running) continue;
    if (t.hasOwner) {
      Component* owner = t.owner.get();
      if (!owner || owner->isDoomed()) {
        t.stopped = true;
        continue;
      }
    }
    bool due = false;
    // The label is built only when a wait condition fails, not every frame.
    try {
      due = isDue(t);
    } catch (const std::exception& e) {
      // A throwing wait condition ends only its own routine; the pass goes on with the next.
      reportStepError(log_, describe(t), e.what());
      t.stopped = true;
      continue;
    } catch (...) {
      reportStepError(log_, describe(t), "unknown exception");
      t.stopped = true;
      continue;
    }
    if (due) resume(t);
  }
  --depth_;
  reap();
}

void RoutineScheduler::reap() {
  // Lists are only compacted when no pass over them is on the stack.
  if (depth_ > 0) return;
  for (auto& t : tasks_) {
    if (t->hasOwner && !t->running) {
      const Component* owner = t->owner.get();
      if (!owner || owner->isDoomed()) t->stopped = true;
    }
  }
  // A task still on the stack (it stopped itself, or a routine it started did) is
  // freed once it suspends.
  std::erase_if(tasks_, [](const auto& t) { return t->stopped && !t->running; });
  // The null test must come before isDoomed, which needs a live owner.
  std::erase_if(calls_, [](const auto& c) {
    return c->cancelled || (!c->owner.get()) || c->owner->isDoomed();
  });
}

}  // namespace engine
