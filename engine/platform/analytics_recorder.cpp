#include "engine/platform/analytics_recorder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <system_error>
#include <utility>

#include <fcntl.h>

#include <future>

#include "engine/core/background.h"
#include "engine/core/data_file.h"
#include "engine/core/data_folder_sync.h"
#include "engine/core/file_descriptor.h"
#include "engine/core/file_text.h"
#include "engine/platform/http_client.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool isHttps(std::string_view url) {
  if (url.size() < 8) return false;
  std::string scheme(url.substr(0, 8));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "https://";
}

// Why a POST failed, without the address (which may carry a key in its query).
std::string failureReason(const HttpResponse& r) {
  if (r.status != 0) return "the collector answered HTTP " + std::to_string(r.status);
  // The marker is nine characters long, so the text kept starts right after it: "... failed: timed
  // out" gives "timed out".
  const std::size_t at = r.error.find(" failed: ");
  return "the collector could not be reached (" +
         (at == std::string::npos ? r.error : r.error.substr(at + 9)) + ")";
}

// Negative seconds count as zero and fractions of a millisecond are cut off.
std::chrono::milliseconds toMillis(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(std::max(0.0, seconds) * 1000.0));
}

/// Bounds of the byte sizes and durations the app settings give: a gibibyte, a day.
constexpr double kMaxSettingBytes = 1024.0 * 1024 * 1024;
constexpr double kMaxSeconds = 24 * 3600;
/// The collector's answer is only a status; its body is read no further than this.
constexpr std::size_t kCollectorAnswerBytes = 4096;
/// The way out never waits longer than this, whatever the setting.
constexpr double kMaxExitWaitSeconds = 30;

}  // namespace

AnalyticsRecorderDesc AnalyticsRecorderDesc::fromConfig(const AppConfig& config,
                                                        std::filesystem::path folder) {
  AnalyticsRecorderDesc d;
  d.folder = std::move(folder);
  // Every number is clamped to a sane range before it becomes a size or a duration, so
  // that no setting can overflow the conversion.
  const auto bytes = [&](const char* key, std::size_t fallback) {
    return static_cast<std::size_t>(
        std::clamp(config.getNumber(key, double(fallback)), 1024.0, kMaxSettingBytes));
  };
  d.maxFileBytes = bytes("analyticsMaxFileBytes", d.maxFileBytes);
  d.collectorUrl = config.getString("analyticsCollectorUrl", "");
  d.caFile = config.getString("analyticsCaFile", "");
  d.batchSize = std::max(1, config.getInt("analyticsBatchSize", d.batchSize));
  d.retrySeconds =
      std::clamp(config.getNumber("analyticsRetrySeconds", d.retrySeconds), 0.0, kMaxSeconds);
  d.requestTimeoutSeconds = std::clamp(
      config.getNumber("analyticsTimeoutSeconds", d.requestTimeoutSeconds), 0.1, kMaxSeconds);
  d.maxOutboxBytes = bytes("analyticsMaxOutboxBytes", d.maxOutboxBytes);
  d.exitWaitSeconds = std::clamp(config.getNumber("analyticsExitWaitSeconds", d.exitWaitSeconds),
                                 0.0, kMaxExitWaitSeconds);
  return d;
}

// Owns the thread that does every write and every POST. The main thread only touches
// `incoming_` and `stopping_`, under the mutex; everything else belongs to the thread.
class AnalyticsRecorder::Worker {
 public:
  Worker(AnalyticsRecorderDesc desc, Log& log)
      : desc_(std::move(desc)), log_(log), http_(deliveryFor(desc_)) {
    if constexpr (kThreadsAvailable) {
      thread_ = std::thread([this] { run(); });
    } else {
      startUp();
    }
  }

  ~Worker() {
    if constexpr (!kThreadsAvailable) {
      *alive_ = false;
      return;
    }
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void post(std::string line) {
    if constexpr (!kThreadsAvailable) return doAtOnce(Item{std::move(line), {}});
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back({std::move(line), {}});
    }
    wake_.notify_one();
  }

  void post(std::function<void()> call) {
    if constexpr (!kThreadsAvailable) return doAtOnce(Item{{}, std::move(call)});
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back({{}, std::move(call)});
      // A call is waited for by whoever posted it: on game time too it runs without a frame.
      pumpAsked_ = true;
    }
    wake_.notify_one();
  }

  // Game time only: the worker writes, sends and settles at `gameTime` while the caller
  // waits, so that its lines and posts fall in the same frame of every run.
  void pumpAt(Ticks gameTime) {
    if constexpr (!kThreadsAvailable) {
      gameTicks_ = gameTime;
      pump();
      return;
    }
    std::promise<void> pumped;
    std::future<void> done = pumped.get_future();
    {
      std::lock_guard lock(mutex_);
      // Nothing to write, send or settle: the frame need not wait for the worker.
      if (idle_ && incoming_.empty()) return;
      incoming_.push_back({{}, {}, gameTime, &pumped});
      pumpAsked_ = true;
    }
    wake_.notify_one();
    done.wait();
  }

 private:
  struct Item {
    std::string line;
    std::function<void()> call;
    std::optional<Ticks> gameTime{};
    std::promise<void>* pumped = nullptr;
  };

  HttpDelivery deliveryFor(const AnalyticsRecorderDesc& desc) {
    if (!desc.onGameTime) return {};
    return {.gameTime = [this] { return gameTicks_; }, .latencySeconds = desc.latencySeconds};
  }

  void run() {
    // On game time the start (the kept outbox and its log lines) waits for the first frame.
    bool started = false;
    if (!desc_.onGameTime) {
      startUp();
      started = true;
    }
    std::unique_lock lock(mutex_);
    for (;;) {
      // On game time the worker only moves when a frame pumps it (or the way out comes).
      if (desc_.onGameTime) {
        wake_.wait(lock, [&] { return stopping_ || pumpAsked_; });
      } else {
        wake_.wait_until(lock, nextWake(), [&] { return stopping_ || !incoming_.empty(); });
      }
      pumpAsked_ = false;
      std::vector<Item> items = std::exchange(incoming_, {});
      const bool stop = stopping_;
      lock.unlock();
      if (!started) {
        startUp();
        started = true;
      }
      std::promise<void>* pumped = nullptr;
      for (Item& item : items) {
        if (item.pumped) {
          gameTicks_ = *item.gameTime;
          pumped = item.pumped;
          continue;
        }
        handle(item);
      }
      if (!desc_.onGameTime || pumped) pump();
      lock.lock();
      idle_ = pending_.empty() && !inFlight_;
      lock.unlock();
      if (pumped) pumped->set_value();
      if (stop) break;
      lock.lock();
    }
    finishAtExit();
  }

  // No threads: the work is done at once, and a POST's answer or a retry is waited for
  // between frames.
  void doAtOnce(Item item) {
    handle(item);
    persistDataFolder();
    pump();
    keepPumping();
  }

  bool waitsForSomething() const { return inFlight_ || (sending() && !pending_.empty()); }

  void keepPumping() {
    if (pumping_ || !waitsForSomething()) return;
    pumping_ = true;
    pollBetweenFrames(
        [this, alive = alive_] {
          if (!*alive) return false;
          pump();
          pumping_ = waitsForSomething();
          return pumping_;
        },
        std::chrono::milliseconds(50));
  }

  void startUp() {
    // Nothing that is not a regular file is ever opened: a FIFO would block the worker,
    // and with it the way out of the app.
    // (The outbox has its own way aside, in loadOutbox.)
    for (const std::filesystem::path& file : {recordPath(), desc_.folder / kRotatedFile}) {
      if (const std::string moved = setAsideIfNotRegular(file); !moved.empty()) {
        log_.warning("Analytics: " + moved);
      }
    }
    if (sending()) loadOutbox();
    std::error_code ec;
    const auto size = std::filesystem::file_size(recordPath(), ec);
    recordBytes_ = ec ? 0 : static_cast<std::size_t>(size);
  }

  bool sending() const { return !desc_.collectorUrl.empty(); }

  // Seconds on the clock the worker keeps: game time, or the wall clock.
  double now() const {
    if (desc_.onGameTime) return secondsFromTicks(gameTicks_);
    return std::chrono::duration<double>(SteadyClock::now() - started_).count();
  }

  SteadyClock::time_point nextWake() const {
    const auto wallNow = SteadyClock::now();
    if (inFlight_) return wallNow + std::chrono::milliseconds(10);
    if (sending() && !pending_.empty()) {
      return wallNow + toMillis(std::max(0.0, nextTry_ - now()));
    }
    return wallNow + std::chrono::hours(1);
  }

  void handle(Item& item) {
    if (item.call) {
      item.call();
      return;
    }
    appendToRecord(item.line);
    if (sending()) {
      // Counted before the line is moved away. The extra byte is the line break, and each place
      // that adds to or takes from pendingBytes_ must count it the same way.
      pendingBytes_ += item.line.size() + 1;
      pending_.push_back(std::move(item.line));
      appendLine(outboxPath(), pending_.back());
      if (pendingBytes_ > desc_.maxOutboxBytes) trimOutbox();
    }
  }

  // Posts the next batch when none is on its way and the back-off has passed; settles the
  // one on its way once it has an answer.
  void pump() {
    if (!sending()) return;
    if (inFlight_) {
      if (!inFlight_->isDone()) return;
      settle(std::exchange(inFlight_, nullptr)->response());
    }
    if (pending_.empty() || now() < nextTry_) return;
    sendNextBatch();
  }

  void sendNextBatch() {
    const std::size_t count =
        std::min(pending_.size(), static_cast<std::size_t>(std::max(1, desc_.batchSize)));
    std::string body;
    for (std::size_t i = 0; i < count; ++i) body += pending_[i] + "\n";
    inFlightCount_ = count;
    inFlight_ = http_.postAsync(desc_.collectorUrl, std::move(body), "application/x-ndjson",
                                {.timeoutSeconds = desc_.requestTimeoutSeconds,
                                 .maxBodyBytes = kCollectorAnswerBytes,
                                 .caFile = desc_.caFile,
                                 .httpsOnly = true});
  }

  // The collector's answer to the batch on its way: acknowledged events leave the outbox.
  void settle(const HttpResponse& r) {
    if (r.ok) {
      for (std::size_t i = 0; i < inFlightCount_ && !pending_.empty(); ++i) {
        pendingBytes_ -= pending_.front().size() + 1;
        pending_.pop_front();
      }
      rewriteOutbox();
      if (failing_) log_.info("Analytics: the collector is reachable again");
      failing_ = false;
    } else {
      const std::string why = failureReason(r);
      const std::string line = "Analytics: " + why + "; " + std::to_string(pending_.size()) +
                               " events are kept and sent at the next try";
      // One warning per outage; the retries that follow only at debug level.
      log_.write(failing_ ? LogLevel::Debug : LogLevel::Warning, line);
      failing_ = true;
      nextTry_ = now() + desc_.retrySeconds;
    }
    inFlightCount_ = 0;
  }

  // The way out: the answer to the batch on its way is waited for (on the wall clock, game
  // time no longer runs), so that an acknowledged batch is never sent again; then, within
  // the same bound, one last batch goes (the events of the way out are in it).
  void finishAtExit() {
    if (!sending()) return;
    const auto deadline = SteadyClock::now() + toMillis(desc_.exitWaitSeconds);
    const auto left = [&] {
      return std::chrono::duration<double>(deadline - SteadyClock::now()).count();
    };
    for (int round = 0; round < 2; ++round) {
      if (!inFlight_) {
        if (pending_.empty() || failing_ || left() <= 0) break;
        sendNextBatch();
      }
      if (!inFlight_->waitForAnswer(left())) break;
      settle(std::exchange(inFlight_, nullptr)->response());
    }
    if (!pending_.empty()) {
      log_.info("Analytics: " + std::to_string(pending_.size()) +
                " events are not acknowledged yet; they are kept for the next run");
    }
  }

  void appendToRecord(const std::string& line) {
    const std::size_t bytes = line.size() + 1;
    // Rotation comes before the write. With a limit of 1024 and 1000 bytes written, a line of 30
    // characters needs 31 and goes to a new file. An empty record takes even a line above the
    // limit, since rotating would not make room for it.
    if (recordBytes_ > 0 && recordBytes_ + bytes > desc_.maxFileBytes) {
      std::error_code ec;
      std::filesystem::rename(recordPath(), desc_.folder / kRotatedFile, ec);
      if (ec) {
        log_.error("Analytics: cannot rotate \"" + recordPath().string() + "\" (" + ec.message() +
                   "); it is started afresh");
        std::filesystem::remove(recordPath(), ec);
      }
      recordBytes_ = 0;
    }
    if (appendLine(recordPath(), line)) recordBytes_ += bytes;
  }

  bool appendLine(const std::filesystem::path& file, const std::string& line) {
    std::string why;
    FileDescriptor fd(openDataFileForWriting(file, O_CREAT | O_APPEND, why));
    if (fd.get() < 0) {
      log_.error("Analytics: cannot write to \"" + file.string() + "\" (" + why +
                 "); check that the data folder is writable");
      return false;
    }
    if (!why.empty()) log_.warning("Analytics: " + why);
    if (!writeAll(fd.get(), line + '\n') || ::close(fd.release()) != 0) {
      log_.error("Analytics: cannot write to \"" + file.string() +
                 "\"; check that the data folder is writable");
      return false;
    }
    return true;
  }

  // Drops the oldest events beyond the bound, never one that is on its way.
  void trimOutbox() {
    std::size_t dropped = 0;
    // The + 1 keeps the newest event even if it alone passes the bound. With 50 on their way and
    // 60 pending, events are dropped from index 50 on until the size fits or 51 are left.
    while (pendingBytes_ > desc_.maxOutboxBytes && pending_.size() > inFlightCount_ + 1) {
      auto oldest = pending_.begin() + static_cast<std::ptrdiff_t>(inFlightCount_);
      pendingBytes_ -= oldest->size() + 1;
      pending_.erase(oldest);
      ++dropped;
    }
    if (dropped == 0) return;
    log_.warning("Analytics: the unsent events passed " + std::to_string(desc_.maxOutboxBytes) +
                 " bytes; the " + std::to_string(dropped) + " oldest are dropped");
    rewriteOutbox();
  }

  void rewriteOutbox() {
    std::error_code ec;
    if (pending_.empty()) {
      std::filesystem::remove(outboxPath(), ec);
      return;
    }
    const std::filesystem::path temp = outboxPath().string() + ".tmp";
    {
      std::string text;
      for (const std::string& line : pending_) text += line + '\n';
      std::string why;
      FileDescriptor fd(openDataFileForWriting(temp, O_CREAT | O_TRUNC, why));
      if (fd.get() < 0 || !writeAll(fd.get(), text) || ::close(fd.release()) != 0) {
        log_.error("Analytics: cannot write \"" + temp.string() + "\"" +
                   (why.empty() ? "" : " (" + why + ")"));
        return;
      }
    }
    std::filesystem::rename(temp, outboxPath(), ec);
    if (ec) log_.error("Analytics: cannot replace \"" + outboxPath().string() + "\"");
  }

  void loadOutbox() {
    // A kept outbox is at most maxOutboxBytes; four times that is not one this app wrote.
    const std::size_t bound = std::max<std::size_t>(desc_.maxOutboxBytes, 1 << 20) * 4;
    FileText file = readRegularFile(outboxPath(), bound);
    if (!file.text) {
      // No outbox is the normal case: rewriteOutbox() removes the file once everything is sent.
      if (file.missing) return;
      setOutboxAside(file.error);
      return;
    }
    const std::string& text = *file.text;
    int rejected = 0;
    std::string firstFault;
    for (std::string& line : validAnalyticsLines(text, &rejected, &firstFault)) {
      pendingBytes_ += line.size() + 1;
      pending_.push_back(std::move(line));
    }
    if (rejected > 0) {
      log_.warning("Analytics: " + std::to_string(rejected) + " damaged lines of \"" +
                   outboxPath().string() + "\" are dropped; the first, " + firstFault);
    }
    if (pendingBytes_ > desc_.maxOutboxBytes) {
      trimOutbox();
    } else if (rejected > 0) {
      // Takes the damaged lines out of the file, so that the next run does not report them again.
      rewriteOutbox();
    }
    if (!pending_.empty()) {
      log_.info("Analytics: " + std::to_string(pending_.size()) +
                " events kept from an earlier run are sent first");
    }
  }

  // Moves an outbox that cannot be read out of the way, so that new events start a fresh
  // one and the old stays for whoever looks.
  void setOutboxAside(const std::string& why) {
    const std::filesystem::path aside = outboxPath().string() + ".unreadable";
    std::error_code ec;
    // Clears what an earlier run set aside under this name. The rename overwrites `ec`, so only
    // its own result reaches the message.
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(outboxPath(), aside, ec);
    log_.warning("Analytics: \"" + outboxPath().string() + "\" is not read: " + why +
                 (ec ? "; it cannot be moved aside (" + ec.message() + ")"
                     : "; it is moved aside to \"" + aside.string() + "\""));
  }

  std::filesystem::path recordPath() const { return desc_.folder / kRecordFile; }
  std::filesystem::path outboxPath() const { return desc_.folder / kOutboxFile; }

  const AnalyticsRecorderDesc desc_;
  Log& log_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Item> incoming_;
  bool stopping_ = false;
  bool pumpAsked_ = false;
  // Nothing pending nor on its way (written by the worker after each round, under the mutex).
  bool idle_ = false;

  // The worker thread's own.
  std::size_t recordBytes_ = 0;
  std::deque<std::string> pending_;
  std::size_t pendingBytes_ = 0;
  HttpClient http_;
  std::shared_ptr<HttpRequest> inFlight_;
  std::size_t inFlightCount_ = 0;
  double nextTry_ = 0;
  bool failing_ = false;
  const SteadyClock::time_point started_ = SteadyClock::now();
  Ticks gameTicks_ = 0;

  std::thread thread_;
  // Without threads: whether a poll between frames is running, and whether this still is.
  bool pumping_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

AnalyticsRecorder::AnalyticsRecorder(AnalyticsRecorderDesc desc, Log& log) : log_(log) {
  if (!desc.collectorUrl.empty() && !isHttps(desc.collectorUrl)) {
    log_.error(
        "Analytics: the collector address is refused because it is not https://; events are "
        "only kept on this device. Set analyticsCollectorUrl to an https:// address");
    desc.collectorUrl.clear();
  }
  collectorUrl_ = desc.collectorUrl;
  onGameTime_ = desc.onGameTime;
  std::error_code ec;
  std::filesystem::create_directories(desc.folder, ec);
  worker_ = std::make_unique<Worker>(std::move(desc), log_);
}

// Defined here because unique_ptr needs the complete Worker type to delete it.
AnalyticsRecorder::~AnalyticsRecorder() = default;

void AnalyticsRecorder::record(AnalyticsEvent event) {
  // Filtering comes before formatting, so a dropped parameter reaches neither the files nor the
  // collector. The event itself is still recorded, even with no parameters left.
  std::erase_if(event.parameters, [&](const AnalyticsParameter& p) {
    if (!namesADeviceIdentifier(p.name)) return false;
    log_.warning("Analytics: the parameter \"" + p.name + "\" of the event \"" + event.name +
                 "\" is dropped: events never carry device identifiers or push tokens");
    return true;
  });
  worker_->post(toJsonLine(event));
}

void AnalyticsRecorder::runOnWorker(std::function<void()> done) {
  worker_->post(std::move(done));
}

void AnalyticsRecorder::pumpAt(Ticks gameTime) {
  if (onGameTime_) worker_->pumpAt(gameTime);
}

}  // namespace engine
