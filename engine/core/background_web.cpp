/*
 * Chains one-shot timer calls, each passing the heap-allocated Poll on to the next until poll
 * returns false and it is freed.
 */
#include <emscripten.h>

#include <memory>

#include "engine/core/background.h"

namespace engine {

namespace {

struct Poll {
  std::function<bool()> poll;
  int intervalMs;
};

void pollOnce(void* state) {
  std::unique_ptr<Poll> p(static_cast<Poll*>(state));
  if (!p->poll()) return;
  // Copied first, because p is null once release has run.
  const int ms = p->intervalMs;
  emscripten_async_call(pollOnce, p.release(), ms);
}

}  // namespace

void pollBetweenFrames(std::function<bool()> poll, std::chrono::milliseconds interval) {
  const int ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, interval.count()));
  emscripten_async_call(pollOnce, new Poll{std::move(poll), ms}, ms);
}

}  // namespace engine
