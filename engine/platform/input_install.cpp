#include "engine/platform/input_install.h"

#include <SDL_video.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/platform/input_injector.h"
#include "engine/platform/input_script_player.h"
#include "engine/platform/input_sdl_source.h"
#include "engine/platform/window.h"

namespace engine {

namespace {

// A million taps take about 20 MB; past this a script is a mistake, not a test.
constexpr std::size_t kMaxInputScriptBytes = 64u << 20;

/// Feeds the window's events into Input once a Window exists.
class WindowInputBridge {
 public:
  WindowInputBridge(Engine& engine, Input& input) : engine_(engine), input_(input) {}

  // Runs at install and again every frame, so a Window added later is still picked up; connected_
  // prevents a second subscription, which would queue each event twice.
  void connect() {
    if (connected_) return;
    Window* window = engine_.service<Window>();
    if (!window) return;
    connected_ = true;
    // The owner token ends the subscription with this bridge, whichever service goes first.
    window->sdlEvents().subscribe(&owner_, [this](const SDL_Event& e) { translate(e); });
  }

 private:
  void translate(const SDL_Event& e) {
    const Screen& screen = engine_.screen();
    const Vec2 screenSize{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    // The screen size stands in when the event names no window, or SDL finds none or gives it no
    // area; mouse positions are then not scaled.
    Vec2 windowSize = screenSize;
    Uint32 windowId = 0;
    if (e.type == SDL_MOUSEMOTION) windowId = e.motion.windowID;
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) windowId = e.button.windowID;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
      int ww = 0;
      int wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      if (ww > 0 && wh > 0) windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
    }
    // translate appends, so without the clear the previous events would be queued again.
    scratch_.clear();
    source_.translate(e, windowSize, screenSize, scratch_);
    for (const InputEvent& ie : scratch_) input_.enqueue(ie);
  }

  Engine& engine_;
  Input& input_;
  EngineObject owner_;
  SdlInputSource source_;
  std::vector<InputEvent> scratch_;
  bool connected_ = false;
};

}  // namespace

void installInput(Engine& engine, InputDesc desc) {
  auto& input = engine.addService(std::make_unique<Input>(engine, desc));
  auto& injector = engine.addService(std::make_unique<InputInjector>(input));
  auto& player = engine.addService(std::make_unique<InputScriptPlayer>(engine, injector));
  auto& bridge = engine.addService(std::make_unique<WindowInputBridge>(engine, input));
  bridge.connect();
  engine.addFrameHook(FramePhase::Input, [&engine, &input, &player, &bridge] {
    bridge.connect();
    // A pause in the background is no frame of the game's: touches wait for the next one.
    if (!engine.inFrame()) return;
    player.update();
    input.beginFrame();
  });
}

bool loadInputScript(Engine& engine, const std::filesystem::path& file) {
  auto* player = engine.service<InputScriptPlayer>();
  if (!player) {
    engine.log().error("input script \"" + file.string() +
                       "\" cannot play: the input room is not installed (call installInput)");
    return false;
  }
  const FileText read = readRegularFile(file, kMaxInputScriptBytes);
  if (!read.text) {
    engine.log().error("input script \"" + file.string() +
                       "\" could not be read; check the --input path (" + read.error + ")");
    return false;
  }
  // Reached only after a successful read, so a failed load leaves a script that is already playing
  // alone.
  player->play(InputScript::parse(*read.text, file.string(), engine.log()));
  return true;
}

}  // namespace engine
