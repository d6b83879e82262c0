/*
 * Creates the engine's HTTP, remote configuration, push, bridge and analytics services in one pass
 * and hands each one over to the engine.
 */
#include "engine/platform/platform_services_install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/platform/analytics_service.h"
#include "engine/platform/android_bridge_desktop.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_remote_config.h"
#include "engine/platform/push_messaging.h"

namespace engine {

void installPlatformServices(Engine& engine) {
  // Added first because the remote configuration below is built on this reference.
  HttpClient& http = engine.addService(std::make_unique<HttpClient>());
  // Handed over as the RemoteConfig interface, not as the concrete class. Without app settings the
  // URL is empty and the timeout is 5 seconds.
  engine.addService<RemoteConfig>(std::make_unique<HttpRemoteConfig>(
      http, engine.log(),
      HttpRemoteConfigDesc{
          .url = engine.config().getString("remoteConfigUrl", ""),
          .timeoutSeconds = engine.config().getNumber("remoteConfigTimeoutSeconds", 5)}));
  engine.addService<PushMessaging>(std::make_unique<DesktopPushMessaging>(engine.log()));
  engine.addService<AndroidBridge>(std::make_unique<DesktopAndroidBridge>());
  // The data folder is where the settings file lives.
  auto recorder = std::make_shared<AnalyticsRecorder>(
      AnalyticsRecorderDesc::fromConfig(engine.config(), engine.settings().file().parent_path()),
      engine.log());
  // Both services get the same shared recorder, so neither has to outlive the other for it.
  engine.addService(std::make_unique<AnalyticsService>(recorder));
  engine.addService(std::make_unique<EngineAnalytics>(recorder));
}

}  // namespace engine
