#pragma once

namespace engine {

class Engine;

/// Adds the platform's outside services: HttpClient (HTTP and HTTPS GET and POST over
/// libcurl), the AndroidBridge of this build (DesktopAndroidBridge off Android, whose calls
/// fail), RemoteConfig over HTTPS from the app settings remoteConfigUrl and
/// remoteConfigTimeoutSeconds, PushMessaging (DesktopPushMessaging, which raises nothing by
/// itself), and AnalyticsService with EngineAnalytics, both recording through one
/// AnalyticsRecorder set up from the app settings into the data folder. Safe on a fresh
/// engine; call it after the app settings are loaded.
void installPlatformServices(Engine& engine);

}  // namespace engine
