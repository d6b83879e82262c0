#include "engine/runner/runner.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_dump.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_service.h"
#include "engine/runner/frame_pacer.h"
#include "engine/runner/install_rooms.h"

namespace engine {
namespace {

constexpr double kHeadlessStepSeconds = 1.0 / 60.0;

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "kestro";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "kestro";
  }
  return ".kestro-data";
}

std::filesystem::path defaultAssetRoot() {
  if (std::filesystem::is_directory("assets")) return "assets";
#ifdef KESTRO_DEFAULT_ASSET_ROOT
  return KESTRO_DEFAULT_ASSET_ROOT;
#else
  return "assets";
#endif
}

bool writeDump(Engine& engine, const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file);
  if (!out) {
    engine.log().error("Cannot write the scene dump \"" + file.string() +
                       "\": check that its folder exists and is writable");
    return false;
  }
  out << dumpScenes(engine).dump(2) << '\n';
  return static_cast<bool>(out);
}

/// Moments of game time at which something is written, taken in time order.
class Moments {
 public:
  explicit Moments(std::vector<TimedFile> items) : items_(std::move(items)) {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TimedFile& a, const TimedFile& b) { return a.seconds < b.seconds; });
  }
  /// Files whose moment has come by `time`.
  std::vector<TimedFile> takeDue(Ticks time) {
    std::vector<TimedFile> due;
    while (next_ < items_.size() && ticksFromSeconds(items_[next_].seconds) <= time) {
      due.push_back(items_[next_++]);
    }
    return due;
  }
  bool empty() const { return next_ >= items_.size(); }
  double lastMoment() const { return items_.empty() ? 0 : items_.back().seconds; }

 private:
  std::vector<TimedFile> items_;
  std::size_t next_ = 0;
};

// The window's renderer and frame rate: the flags, else the app settings.
void settleWindowSettings(Engine& engine, RunOptions& options) {
  const AppConfig& config = engine.config();
  if (!options.renderer && config.has("renderer")) {
    const std::string text = config.getString("renderer", "auto");
    options.renderer = parseRendererChoice(text);
    if (!options.renderer) {
      engine.log().warning("the app setting renderer is \"" + text +
                           "\"; it takes auto, gpu or software: auto is used");
    }
  }
  if (!options.fps && config.has("fps")) {
    const int fps = config.getInt("fps", -1);
    if (fps >= 0) {
      options.fps = fps;
    } else {
      engine.log().warning(
          "the app setting fps takes a whole number of frames a second, 0 "
          "for no pacing: the display's rate is used");
    }
  }
}

}  // namespace

std::optional<TimedFile> parseTimedFile(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
  try {
    std::size_t used = 0;
    const double seconds = std::stod(text.substr(0, colon), &used);
    if (used != colon || seconds < 0) return std::nullopt;
    return TimedFile{seconds, text.substr(colon + 1)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int runKestro(int argc, char** argv, const GameSetup& setupGame) {
  RunOptions options;
  std::vector<std::string> dumps;
  std::vector<std::string> screenshots;
  std::string screen;
  std::string inputScript;
  std::string logFile;
  std::string dataDir;
  std::string assetRoot;
  std::uint64_t seed = 0;

  CLI::App app{
      "Kestro: a children's game. Opens a window, or runs headless on the simulated "
      "clock."};
  app.add_flag("--headless", options.headless,
               "Run with no window on the simulated clock (1/60 s a frame)");
  app.add_option("--scene", options.scene,
                 "Start at this scene (a name in assets/build.json); "
                 "default: build index 0");
  app.add_option("--seconds", options.seconds,
                 "Run this many seconds of game time, then exit (default: until the game quits)")
      ->check(CLI::NonNegativeNumber);
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random numbers");
  app.add_option("--data-dir", dataDir, "The user's data folder (settings file)");
  app.add_option("--asset-root", assetRoot, "The folder the game's assets are loaded from");
  app.add_option("--log-level", options.logLevel, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  app.add_option("--log-file", logFile, "Also write the log to this file");
  app.add_option("--dump-at", dumps,
                 "SECONDS:FILE.json: write the loaded scene tree at that moment (repeatable)");
  app.add_option("--screenshot-at", screenshots,
                 "SECONDS:FILE.png: write the frame of that moment (repeatable)");
  app.add_option("--input", inputScript, "Replay an input script (taps, touches, clicks)");
  app.add_option("--screen", screen, "Screen size WIDTHxHEIGHT in pixels (default 1280x720)");
  app.add_option("--set", options.configOverrides,
                 "KEY=VALUE: override an app setting of assets/config.json (repeatable)");
  app.add_flag("!--no-sound", options.sound, "Do not open the audio device");
  std::string renderer;
  app.add_option("--renderer", renderer,
                 "What draws the window: auto (the GPU unless its OpenGL runs on the CPU), gpu "
                 "or software (default: the app setting \"renderer\", else auto)")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  int fps = 0;
  auto* fpsOption = app.add_option("--fps", fps,
                                   "Window frames a second, 0 for as fast as they go (default: "
                                   "the app setting \"fps\", else the display's rate)")
                        ->check(CLI::NonNegativeNumber);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : static_cast<int>(ExitCode::BadFlag);
  }
  if (*seedOption) options.seed = seed;
  if (*fpsOption) options.fps = fps;
  if (!renderer.empty()) options.renderer = parseRendererChoice(renderer);
  if (!logFile.empty()) options.logFile = logFile;
  if (!inputScript.empty()) options.inputScript = inputScript;
  options.dataDir = dataDir;
  options.assetRoot = assetRoot.empty() ? defaultAssetRoot() : std::filesystem::path(assetRoot);
  for (const auto& d : dumps) {
    auto t = parseTimedFile(d);
    if (!t) {
      std::cerr << "--dump-at expects SECONDS:FILE.json, got \"" << d << "\"\n";
      return static_cast<int>(ExitCode::BadFlag);
    }
    options.dumps.push_back(*t);
  }
  for (const auto& s : screenshots) {
    auto t = parseTimedFile(s);
    if (!t) {
      std::cerr << "--screenshot-at expects SECONDS:FILE.png, got \"" << s << "\"\n";
      return static_cast<int>(ExitCode::BadFlag);
    }
    options.screenshots.push_back(*t);
  }
  if (!screen.empty()) {
    int w = 0;
    int h = 0;
    char x = 0;
    std::istringstream in(screen);
    if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || !in.eof()) {
      std::cerr << "--screen expects WIDTHxHEIGHT, e.g. 1920x1080, got \"" << screen << "\"\n";
      return static_cast<int>(ExitCode::BadFlag);
    }
    options.screenWidth = w;
    options.screenHeight = h;
  }
  return runKestro(options, setupGame);
}

int runKestro(const RunOptions& options, const GameSetup& setupGame) {
  if (!std::filesystem::is_directory(options.assetRoot)) {
    std::cerr << "The asset root \"" << options.assetRoot.string()
              << "\" is not a folder: pass --asset-root with the game's assets folder\n";
    return static_cast<int>(ExitCode::MissingAssetRoot);
  }

  // The sinks the flags ask for exist before the engine does, so that every start-up
  // line (a damaged settings file, a broken build list) reaches them.
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<ConsoleSink>()};
  if (options.logFile) {
    auto file = std::make_shared<FileSink>(*options.logFile);
    if (!file->isOpen()) {
      std::cerr << "Cannot open the log file \"" << options.logFile->string() << "\"\n";
      return static_cast<int>(ExitCode::BadFlag);
    }
    sinks.push_back(std::move(file));
  }

  // The data folder comes from the flag, else the app setting "dataDir", else the
  // platform's default; the settings store opens in it before anything else runs.
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    // Quiet: the engine reads the same file again below and reports its faults once.
    Log bootLog;
    AppConfig boot(bootLog);
    if (std::filesystem::is_regular_file(options.assetRoot / "config.json")) {
      boot.loadFile(options.assetRoot / "config.json");
    }
    for (const auto& o : options.configOverrides) boot.applyOverride(o);
    const std::string configured = boot.getString("dataDir", "");
    dataDir = configured.empty() ? defaultDataDir() : std::filesystem::path(configured);
  }

  EngineDesc desc;
  desc.assetRoot = options.assetRoot;
  desc.dataDir = dataDir;
  desc.seed = options.seed;
  if (options.headless) {
    desc.clock = std::make_unique<SimulatedClock>(kHeadlessStepSeconds);
  } else {
    desc.clock = std::make_unique<WallClock>();
  }
  desc.logSinks = std::move(sinks);
  desc.logLevel = parseLogLevel(options.logLevel).value_or(LogLevel::Info);
  Engine engine(std::move(desc));

  if (auto path = engine.resources().resolve("config", std::vector<std::string_view>{".json"})) {
    engine.config().loadFile(*path);
  }
  for (const auto& o : options.configOverrides) {
    if (!engine.config().applyOverride(o)) {
      std::cerr << "--set expects KEY=VALUE, got \"" << o << "\"\n";
      return static_cast<int>(ExitCode::BadFlag);
    }
  }

  RunOptions settled = options;
  settleWindowSettings(engine, settled);
  installRooms(engine, settled);
  // Headless, frames are read only through --screenshot-at: record just those.
  if (auto* render = engine.service<RenderService>(); render && options.headless) {
    render->setRecordsEveryFrame(false);
  }
  if (setupGame) setupGame(engine);

  std::string firstScene;
  if (options.scene) {
    if (engine.sceneManager().buildIndexOf(*options.scene) < 0) {
      std::cerr << "The scene \"" << *options.scene
                << "\" is not in the build list (assets/build.json); scenes there:";
      for (const auto& n : engine.sceneManager().buildList()) std::cerr << ' ' << n;
      std::cerr << '\n';
      return static_cast<int>(ExitCode::SceneNotInBuild);
    }
    firstScene = *options.scene;
  } else if (!engine.sceneManager().buildList().empty()) {
    firstScene = engine.sceneManager().buildList().front();
  } else {
    engine.log().error("No scene to start: the build list (build.json in the asset root \"" +
                       options.assetRoot.string() +
                       "\") is missing, broken or empty; see the lines above");
    return static_cast<int>(ExitCode::FailedToStart);
  }
  if (!firstScene.empty() && !engine.sceneManager().loadSceneNow(firstScene)) {
    std::cerr << "The scene \"" << firstScene << "\" could not be loaded; see the log above\n";
    return static_cast<int>(ExitCode::FailedToStart);
  }
  if (options.inputScript && !startInputScript(engine, *options.inputScript)) {
    return static_cast<int>(ExitCode::BadFlag);
  }

  Moments dumps(options.dumps);
  Moments shots(options.screenshots);
  std::optional<FramePacer> pacer;
  if (!options.headless) pacer = startPacing(engine, settled.fps);
  const std::optional<Ticks> endTicks =
      options.seconds ? std::optional(ticksFromSeconds(*options.seconds)) : std::nullopt;
  while (!engine.quitRequested()) {
    // The last frame played is the first whose time reaches --seconds.
    if (endTicks && engine.time().frameCount() > 0 && engine.time().ticks() >= *endTicks) {
      break;
    }
    // A screenshot shows the frame whose time first reaches its moment: ask before drawing.
    for (const auto& s : shots.takeDue(engine.time().nextFrameTicks())) {
      requestScreenshot(engine, s.file);
    }
    engine.step();
    for (const auto& d : dumps.takeDue(engine.time().ticks())) writeDump(engine, d.file);
    if (pacer) waitForNextFrame(*pacer);
  }
  engine.notifyAppQuit();
  return static_cast<int>(ExitCode::Ok);
}

}  // namespace engine
