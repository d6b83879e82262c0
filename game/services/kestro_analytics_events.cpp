#include <cmath>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/owner_life.h"
#include "engine/core/std_compat.h"
#include "engine/platform/analytics_service.h"
#include "game/services/kestro_analytics.h"

namespace game {

namespace {

// Numbers in the short form a person reads: "12.5", "3", "0.1".
std::string numberText(double value) {
  char buffer[32];
  const auto [end, ec] = engine::toChars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

void KestroAnalytics::PushCustonEvent(const std::string& eventName,
                                      std::vector<engine::AnalyticsParameter> parameters) {
  auto* service = engine().service<engine::AnalyticsService>();
  if (!service) {
    engine().log().error("KestroAnalytics: the event \"" + eventName +
                         "\" is not sent: this run has no analytics service");
    return;
  }
  service->logEvent(eventName, std::move(parameters));
  AddDebugLog("Pushing event: " + eventName);
}

void KestroAnalytics::SetPlayingGame(const std::string& minigameName, float initTime) {
  playingMinigame = minigameName;
  playInitTime = initTime;
  engine().log().info("Starting playing " + minigameName + " at " + numberText(initTime));
}

void KestroAnalytics::SavePlayedTime() {
  if (playingMinigame.empty()) {
    engine().log().warning(
        "KestroAnalytics.SavePlayedTime sends nothing: no minigame is being timed; call "
        "SetPlayingGame when the minigame starts");
    return;
  }
  auto* channel = engine().service<engine::EngineAnalytics>();
  if (!channel) {
    engine().log().error("KestroAnalytics: the time played in " + playingMinigame +
                         " is not sent: this run has no analytics");
    return;
  }
  // The start is kept as a float; read as the time it stands for (1.0f is 1 s exactly), a
  // minigame played for exactly a second reports 1, not 0 as its binary value would give.
  const engine::Ticks elapsed = engine().time().ticks() - engine::ticksFromSeconds(playInitTime);
  const auto played = static_cast<std::int64_t>(elapsed / engine::kTicksPerSecond);
  channel->customEvent("minigame",
                       {{"name", playingMinigame}, {"time-" + playingMinigame, played}});
}

void KestroAnalytics::InitServiceApp() {
  auto* service = engine().service<engine::AnalyticsService>();
  if (!service) {
    AddDebugLog("Could not resolve the analytics dependencies: this run has no analytics");
    return;
  }
  engine::Engine& e = engine();
  // The answer comes on a worker thread: it only logs and posts the wrapped call to the main
  // thread, which runs it while this component lives.
  auto ready = engine::whileAlive(*this, [this] { servicesAvailable_ = true; });
  service->checkAndFixDependencies([&e, ready](engine::DependencyStatus status) {
    const std::string name(engine::dependencyStatusName(status));
    if (status == engine::DependencyStatus::Available) {
      e.mainThread().post(ready);
      e.log().info("Analytics services are ready (dependency status: " + name + ")");
    } else {
      e.log().error("Could not resolve all analytics dependencies: " + name);
    }
  });
}

void KestroAnalytics::onAppQuit() {
  if (instance() != this) return;  // one session event, from the one that persists
  reportSession();
}

void KestroAnalytics::reportSession() {
  const engine::Ticks now = engine().time().ticks();
  if (sessionReportedAt_ == now) return;
  sessionReportedAt_ = now;
  const double time = engine().time().time();
  PushCustonEvent("session", {{"time", time},
                              {"interstitial-count", std::int64_t{interstitialCount}},
                              {"played-count", std::int64_t{playedGamesCount}}});
  AddDebugLog("Session\nTime: " + numberText(time) +
              "\nInterstitialCount:" + std::to_string(interstitialCount) +
              "\nPlayedGamesCount: " + std::to_string(playedGamesCount));
}

}  // namespace game
