#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/time.h"

namespace engine {

/// Counts a window's frames presented and skipped (unchanged), and the process's CPU time
/// per presented frame, over periods of one second.
class FrameMeter {
 public:
  /// One frame at time now (ticks) with the process's CPU time so far (seconds); the line
  /// that sums up the period when this frame ends one, else nothing.
  std::optional<std::string> count(bool presented, Ticks now, double cpuSeconds);

 private:
  bool started_ = false;
  Ticks periodStart_ = 0;
  double cpuAtStart_ = 0;
  int presented_ = 0;
  int skipped_ = 0;
};

}  // namespace engine
