#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/analytics_event.h"

namespace engine {

/// How analytics events are kept and sent.
struct AnalyticsRecorderDesc {
  /// The user's data folder: the record and the outbox live in it.
  std::filesystem::path folder{};
  /// The record file grows to about this size, then becomes "analytics.1.jsonl" (replacing
  /// the older one) and a new record starts.
  std::size_t maxFileBytes = 1024 * 1024;
  /// Where batches are posted; empty posts nothing. Only https:// is accepted.
  std::string collectorUrl{};
  /// A PEM file of certificate authorities to trust for the collector instead of the system's.
  std::string caFile{};
  /// Events per POST at most.
  int batchSize = 50;
  /// Seconds (of wall time, on the worker) before a failed batch is tried again.
  double retrySeconds = 30;
  /// Seconds a POST may take before it counts as failed.
  double requestTimeoutSeconds = 10;
  /// Unsent events kept at most, in bytes of JSON; the oldest go first beyond it.
  std::size_t maxOutboxBytes = 1024 * 1024;
  /// Seconds of wall time the way out waits for the collector's answer to the batch on its
  /// way (and to one last batch), so that what it took is not sent again at the next run.
  double exitWaitSeconds = 2;
  /// Game time instead of the wall clock (headless runs): the worker acts only within
  /// pumpAt(), which the main thread calls once a frame and which returns once the worker
  /// has done its part; retries count game time and answers are handed over as
  /// HttpDelivery says, after latencySeconds.
  bool onGameTime = false;
  double latencySeconds = 0.1;

  /// The settings "analyticsMaxFileBytes", "analyticsCollectorUrl", "analyticsCaFile",
  /// "analyticsBatchSize", "analyticsRetrySeconds", "analyticsTimeoutSeconds",
  /// "analyticsMaxOutboxBytes" and "analyticsExitWaitSeconds", over the defaults above.
  static AnalyticsRecorderDesc fromConfig(const AppConfig& config, std::filesystem::path folder);
};

/// Keeps every event as a JSON line in "analytics.jsonl" in the data folder and, when a
/// collector is set, posts them to it in batches. All file and network work runs on one
/// worker thread of its own: record() only formats the line and hands it over, so it never
/// waits on a disk or a server. Events not yet acknowledged by the collector are kept in
/// "analytics-outbox.jsonl" too, and sent at the next try or the next run. A parameter whose
/// name says it holds a device identifier or a push token is dropped with a warning. What
/// stands at one of its file names and is not a regular file (a FIFO, a folder) is moved
/// aside with a warning, never opened. The collector's answers are read up to a few
/// kilobytes. `log` must outlive the recorder; record() may be called from any thread.
class AnalyticsRecorder {
 public:
  static constexpr const char* kRecordFile = "analytics.jsonl";
  static constexpr const char* kRotatedFile = "analytics.1.jsonl";
  static constexpr const char* kOutboxFile = "analytics-outbox.jsonl";

  AnalyticsRecorder(AnalyticsRecorderDesc desc, Log& log);
  /// Writes what is left, waits at most exitWaitSeconds for the collector to acknowledge
  /// the batch on its way (then sends one last batch within the same bound), and stops the
  /// worker. What the collector has not acknowledged stays in the outbox for the next run.
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  void record(AnalyticsEvent event);
  /// Runs done on the worker thread, after every event recorded before it was written.
  void runOnWorker(std::function<void()> done);
  /// With onGameTime: lets the worker write, send and settle at this game time, and
  /// returns once it has (main thread, once a frame). Does nothing otherwise.
  void pumpAt(Ticks gameTime);
  /// Whether a collector is in use (set, and https).
  bool sendsToCollector() const { return !collectorUrl_.empty(); }

 private:
  class Worker;

  Log& log_;
  std::string collectorUrl_;
  bool onGameTime_ = false;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
