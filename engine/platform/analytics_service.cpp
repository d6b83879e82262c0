/*
 * Passes game and engine events to the recorder along the same path, told apart only by the
 * channel they are marked with.
 */
#include "engine/platform/analytics_service.h"

#include <string>
#include <utility>

namespace engine {

std::string_view dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "available";
    case DependencyStatus::UnavailableDisabled:
      return "unavailable-disabled";
    case DependencyStatus::UnavailableMissing:
      return "unavailable-missing";
    // Shares the final return with values outside the enum, so every path yields a name.
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "unavailable-other";
}

void AnalyticsService::logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  recorder_->record({AnalyticsChannel::Service, std::string(name), std::move(parameters)});
}

void AnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // `done` runs later on the recorder's worker thread, so it must not assume the caller's thread;
  // an empty one is skipped.
  recorder_->runOnWorker([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

void EngineAnalytics::customEvent(std::string_view name,
                                  std::vector<AnalyticsParameter> parameters) {
  recorder_->record({AnalyticsChannel::Engine, std::string(name), std::move(parameters)});
}

}  // namespace engine
