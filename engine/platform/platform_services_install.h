#pragma once

namespace engine {

class Engine;

/// App setting: the seconds of game time an answer from outside takes in a run on game
/// time (see HttpDelivery), whatever the wall clock took.
inline constexpr const char* kSimulatedLatencyKey = "simulatedLatencySeconds";
inline constexpr double kDefaultSimulatedLatencySeconds = 0.1;

/// How the outside services keep time.
struct PlatformServicesDesc {
  /// True for headless runs: every answer from outside (HTTP of every kind, the remote
  /// configuration, the analytics collector) is handed to the game in a frame that game
  /// time alone decides, so that a run can be repeated to the frame. False: the wall clock.
  bool onGameTime = false;
};

/// Adds the platform's outside services: HttpClient (HTTP and HTTPS GET and POST over
/// libcurl), the AndroidBridge of this build (DesktopAndroidBridge off Android, whose calls
/// fail), RemoteConfig over HTTPS from the app settings remoteConfigUrl and
/// remoteConfigTimeoutSeconds, PushMessaging (DesktopPushMessaging, which raises nothing by
/// itself), and AnalyticsService with EngineAnalytics, both recording through one
/// AnalyticsRecorder set up from the app settings into the data folder. Safe on a fresh
/// engine; call it after the app settings are loaded.
void installPlatformServices(Engine& engine, PlatformServicesDesc desc = {});

}  // namespace engine
