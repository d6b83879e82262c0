// The browser build has no threads (they would need cross-origin isolation headers that a
// plain static host cannot send): a team of one, which runs every part on the caller.

// The team's thread bookkeeping goes unused here.
#pragma clang diagnostic ignored "-Wunused-private-field"

#include "engine/core/worker_team.h"

namespace engine {

int usableCores() {
  return 1;
}

WorkerTeam::~WorkerTeam() = default;

void WorkerTeam::run(int count, const std::function<void(int)>& work) {
  for (int part = 0; part < count; ++part) work(part);
}

void WorkerTeam::serve(int) {}

}  // namespace engine
