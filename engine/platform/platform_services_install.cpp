#include "engine/platform/platform_services_install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/android_bridge_desktop.h"
#include "engine/platform/http_client.h"

namespace engine {

void installPlatformServices(Engine& engine) {
  engine.addService(std::make_unique<HttpClient>());
  engine.addService<AndroidBridge>(std::make_unique<DesktopAndroidBridge>());
}

}  // namespace engine
