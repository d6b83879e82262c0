/*
 * Splits a job between the calling thread and threads that sleep between jobs. run publishes the
 * job under the mutex and raises generation_, which wakes serve in each thread; the last part to
 * finish wakes the caller. Jobs must not overlap, since they share one set of fields.
 */
#include "engine/core/worker_team.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

int usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

WorkerTeam::~WorkerTeam() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerTeam::run(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  if (count == 1) {
    work(0);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    count_ = count;
    pending_ = count - 1;
    ++generation_;
  }
  // Threads added now see the new generation as their first job.
  while (static_cast<int>(threads_.size()) < count - 1) {
    const int part = static_cast<int>(threads_.size()) + 1;
    threads_.emplace_back([this, part] { serve(part); });
  }
  started_.notify_all();
  work(0);
  std::unique_lock lock(mutex_);
  // work_ points at the caller's function, so run must not return while a part may still use it.
  finished_.wait(lock, [this] { return pending_ == 0; });
  work_ = nullptr;
}

void WorkerTeam::serve(int part) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    // Skips pending_ too, which counts only working threads: with count 3, parts 1 and 2 bring it
    // from 2 to 0.
    if (part >= count_) continue;  // a smaller job than the team: nothing for this thread
    const std::function<void(int)>* work = work_;
    lock.unlock();
    (*work)(part);
    lock.lock();
    if (--pending_ == 0) finished_.notify_one();
  }
}

}  // namespace engine
