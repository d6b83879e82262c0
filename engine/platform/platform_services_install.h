#pragma once

namespace engine {

class Engine;

/// Adds the platform's outside services: HttpClient (HTTP and HTTPS GET over libcurl) and
/// the AndroidBridge of this build (DesktopAndroidBridge off Android, whose calls fail).
/// Safe on a fresh engine.
void installPlatformServices(Engine& engine);

}  // namespace engine
