#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// The cores this process may run on (its CPU affinity mask, which taskset and container
/// limits narrow); at least 1.
int usableCores();

/// A team of threads kept for the life of its owner, so that work split per frame does not
/// start and join threads every frame. One job at a time, from one calling thread.
class WorkerTeam {
 public:
  WorkerTeam() = default;
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  /// Calls work(i) once for every i in [0, count) and returns when all calls are done:
  /// part 0 runs on the calling thread, the others on the team, which grows to count - 1
  /// threads the first time it is asked for that many. work must not throw.
  void run(int count, const std::function<void(int)>& work);

 private:
  void serve(int part);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  const std::function<void(int)>* work_ = nullptr;
  int count_ = 0;
  int pending_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
