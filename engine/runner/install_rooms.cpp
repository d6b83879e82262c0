/*
 * Installs the engine's rooms for a run and passes later screenshot and input-script requests on
 * to them. installRooms turns the run options into each room's description, and its call order
 * matters because later rooms build on earlier ones. The two request functions need it to have run
 * first.
 */
#include "engine/runner/install_rooms.h"

#include "engine/audio/audio_install.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_install.h"
#include "engine/platform/input_install.h"
#include "engine/platform/platform_services_install.h"
#include "engine/platform/window.h"
#include "engine/render/render_install.h"
#include "engine/render/render_service.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeleton_install.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/ui_install.h"

namespace engine {

void installRooms(Engine& engine, const RunOptions& options) {
  // The window first: input reads its events and rendering draws on it; UI and skeletons
  // draw through the render room.
  installWindow(engine, WindowDesc{.window = !options.headless,
                                   .width = options.screenWidth,
                                   .height = options.screenHeight});
  // With no renderer chosen by flag or app setting, the choice is left to Auto.
  installRender(engine, {}, options.renderer.value_or(RendererChoice::Auto));
  installInput(engine, InputDesc{.desktop = !options.headless});
  installClickPoints(engine);
  installPhysics(engine);
  installUi(engine);
  installTweens(engine);
  installSkeletons(engine);
  // The audio room is installed in every run; only opening the device depends on having a window
  // and on sound being left on.
  installAudio(engine, AudioDesc{.openDevice = !options.headless && options.sound});
  installPlatformServices(engine, PlatformServicesDesc{.onGameTime = options.headless});
}

bool requestScreenshot(Engine& engine, const std::filesystem::path& file) {
  auto* render = engine.service<RenderService>();
  if (!render) {
    engine.log().error("Cannot write the screenshot \"" + file.string() +
                       "\": this run has no renderer");
    return false;
  }
  // True means the request was handed over, not that the file has been written.
  render->requestScreenshot(file);
  return true;
}

bool startInputScript(Engine& engine, const std::filesystem::path& file) {
  return loadInputScript(engine, file);
}

}  // namespace engine
