/*
 * Reads back the events that the analytics service has written, so that tests can compare them by
 * value. The writing happens on a worker thread, so recorded first waits for that worker and then
 * parses the record file.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/analytics_event.h"
#include "engine/platform/analytics_service.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the parameter's own
// namespace.
inline void PrintTo(const AnalyticsParameter& p, std::ostream* out) {
  *out << p.name << "=";
  std::visit([&](const auto& v) { *out << v; }, p.value);
}

}  // namespace engine

namespace analytics_test {

/// Every event the analytics wrote to the data folder so far, in order, once the worker
/// has written everything sent before the call.
inline std::vector<engine::AnalyticsEvent> recorded(engine::Engine& e,
                                                    const std::filesystem::path& dataDir) {
  std::vector<engine::AnalyticsEvent> events;
  auto* service = e.service<engine::AnalyticsService>();
  if (!service) {
    ADD_FAILURE() << "no analytics service";
    return events;
  }
  std::promise<void> written;
  // The marker job runs behind the writes queued earlier, so its answer means they are finished.
  service->recorder().runOnWorker([&] { written.set_value(); });
  if (written.get_future().wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the analytics worker did not answer";
    return events;
  }
  std::ifstream in(dataDir / engine::AnalyticsRecorder::kRecordFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  for (const std::string& line : engine::validAnalyticsLines(text.str())) {
    // Only lines returned by validAnalyticsLines get here, hence the dereference without a test.
    events.push_back(*engine::parseAnalyticsLine(line));
  }
  return events;
}

}  // namespace analytics_test
