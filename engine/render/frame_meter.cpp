/*
 * Tallies frames and CPU time, and returns a summary from the first call at least a second after
 * the period began; that call also starts the next period.
 */
#include "engine/render/frame_meter.h"

#include <cstdio>

namespace engine {

std::optional<std::string> FrameMeter::count(bool presented, Ticks now, double cpuSeconds) {
  if (!started_) {
    started_ = true;
    periodStart_ = now;
    cpuAtStart_ = cpuSeconds;
  }
  ++(presented ? presented_ : skipped_);
  if (now - periodStart_ < kTicksPerSecond) return std::nullopt;
  const double seconds = secondsFromTicks(now - periodStart_);
  const double cpuMs = (cpuSeconds - cpuAtStart_) * 1000.0;
  char line[160];
  // Milliseconds over seconds times 10 is a percentage: 250 ms in 1 s gives 25.
  std::snprintf(line, sizeof line,
                "frames in %.2f s: %d presented, %d skipped; %.2f ms of CPU per presented frame "
                "(%.0f%% of one core)",
                seconds, presented_, skipped_, presented_ > 0 ? cpuMs / presented_ : 0.0,
                cpuMs / (seconds * 10.0));
  periodStart_ = now;
  cpuAtStart_ = cpuSeconds;
  presented_ = 0;
  skipped_ = 0;
  return std::string(line);
}

}  // namespace engine
