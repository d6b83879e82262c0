#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/analytics_event.h"
#include "engine/platform/analytics_recorder.h"

namespace engine {

/// What the services' dependency check found on this device.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableOther
};

/// "available", "unavailable-disabled", "unavailable-missing", "unavailable-other".
std::string_view dependencyStatusName(DependencyStatus status);

/// The analytics service the game reports to: an event name with ordered, typed parameters.
/// Events go to the shared AnalyticsRecorder, marked as the service's. Main thread or any.
class AnalyticsService {
 public:
  explicit AnalyticsService(std::shared_ptr<AnalyticsRecorder> recorder)
      : recorder_(std::move(recorder)) {}

  void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
  /// Asks the services' platform layer to check (and fix) what it needs. `done` runs on a
  /// worker thread: it may only log or post to the main thread. On the desktop nothing is
  /// missing and the answer is always DependencyStatus::Available.
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
  /// Where the events go (for waiting on what was written, in tests and tools).
  AnalyticsRecorder& recorder() const { return *recorder_; }

 private:
  std::shared_ptr<AnalyticsRecorder> recorder_;
};

/// The engine's own analytics channel, beside the service: custom events the engine's
/// dashboard reads. Recorded in the same place, marked as the engine's.
class EngineAnalytics {
 public:
  explicit EngineAnalytics(std::shared_ptr<AnalyticsRecorder> recorder)
      : recorder_(std::move(recorder)) {}

  void customEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
  AnalyticsRecorder& recorder() const { return *recorder_; }

 private:
  std::shared_ptr<AnalyticsRecorder> recorder_;
};

}  // namespace engine
