/*
 * Builds the outside services and registers them with the engine, with one flag choosing how they
 * keep time. On game time the HTTP client gets a clock and a latency, and Input frame hooks drive
 * the remote configuration and the analytics recorder; otherwise no hook is added. The HTTP client
 * comes first because the remote configuration is built on it. Both analytics services are given
 * the same recorder.
 */
#include "engine/platform/platform_services_install.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/platform/analytics_service.h"
#include "engine/platform/android_bridge_desktop.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_remote_config.h"
#include "engine/platform/push_messaging.h"

namespace engine {

namespace {

// A minute of latency is already far past any real answer; more is a slip of the pen.
constexpr double kMaxSimulatedLatencySeconds = 60;

double simulatedLatency(Engine& engine) {
  const double latency =
      engine.config().getNumber(kSimulatedLatencyKey, kDefaultSimulatedLatencySeconds);
  // The negated test also refuses NaN, which fails every comparison; 0 and 60 themselves pass.
  if (!(latency >= 0) || latency > kMaxSimulatedLatencySeconds) {
    engine.log().error(std::string("App setting ") + kSimulatedLatencyKey +
                       " must be from 0 to 60 seconds; using " +
                       std::to_string(kDefaultSimulatedLatencySeconds));
    return kDefaultSimulatedLatencySeconds;
  }
  return latency;
}

}  // namespace

void installPlatformServices(Engine& engine, PlatformServicesDesc desc) {
  // Off game time the setting is not read at all, so a bad value there logs nothing.
  const double latency = desc.onGameTime ? simulatedLatency(engine) : 0;
  HttpDelivery delivery;
  if (desc.onGameTime) {
    delivery = {.gameTime = [&engine] { return engine.time().ticks(); }, .latencySeconds = latency};
  }
  HttpClient& http = engine.addService(std::make_unique<HttpClient>(std::move(delivery)));
  auto remote = std::make_unique<HttpRemoteConfig>(
      http, engine.log(),
      HttpRemoteConfigDesc{.url = engine.config().getString("remoteConfigUrl", ""),
                           .timeoutSeconds = engine.config().getNumber(
                               "remoteConfigTimeoutSeconds", kDefaultRemoteConfigTimeoutSeconds),
                           .completeInPoll = desc.onGameTime});
  // Taken before the move below empties remote. The hook keeps this raw pointer, so the service
  // must stay registered for as long as the hook can run.
  HttpRemoteConfig* polled = desc.onGameTime ? remote.get() : nullptr;
  engine.addService<RemoteConfig>(std::move(remote));
  if (polled) engine.addFrameHook(FramePhase::Input, [polled] { polled->poll(); });
  engine.addService<PushMessaging>(std::make_unique<DesktopPushMessaging>(engine.log()));
  engine.addService<AndroidBridge>(std::make_unique<DesktopAndroidBridge>());
  // The data folder is where the settings file lives.
  AnalyticsRecorderDesc analytics =
      AnalyticsRecorderDesc::fromConfig(engine.config(), engine.settings().file().parent_path());
  // Set after fromConfig so that the caller's choice of clock decides, with the same latency that
  // HTTP answers get.
  analytics.onGameTime = desc.onGameTime;
  analytics.latencySeconds = latency;
  auto recorder = std::make_shared<AnalyticsRecorder>(std::move(analytics), engine.log());
  if (desc.onGameTime) {
    // The raw pointer does not keep the recorder alive; that is left to the services given the
    // shared pointer below.
    engine.addFrameHook(FramePhase::Input,
                        [&engine, r = recorder.get()] { r->pumpAt(engine.time().ticks()); });
  }
  engine.addService(std::make_unique<AnalyticsService>(recorder));
  engine.addService(std::make_unique<EngineAnalytics>(recorder));
}

}  // namespace engine
