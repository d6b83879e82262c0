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
#include "engine/runner/frame_loop.h"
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

/// What the frame loop needs between frames: the engine and the moments still to come.
struct RunState {
  RunState(EngineDesc desc, const RunOptions& options)
      : engine(std::move(desc)),
        dumps(options.dumps),
        shots(options.screenshots),
        endTicks(options.seconds ? std::optional(ticksFromSeconds(*options.seconds))
                                 : std::nullopt) {}

  /// Plays one frame; false once the run is over (a quit, or --seconds reached).
  bool frame() {
    if (engine.quitRequested()) return false;
    // The last frame played is the first whose time reaches --seconds.
    if (endTicks && engine.time().frameCount() > 0 && engine.time().ticks() >= *endTicks) {
      return false;
    }
    // A screenshot shows the frame whose time first reaches its moment: ask before drawing.
    for (const auto& s : shots.takeDue(engine.time().nextFrameTicks())) {
      requestScreenshot(engine, s.file);
    }
    engine.step();
    for (const auto& d : dumps.takeDue(engine.time().ticks())) writeDump(engine, d.file);
    return true;
  }

  Engine engine;
  Moments dumps;
  Moments shots;
  std::optional<Ticks> endTicks;
};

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
  app.add_flag("--fixed-step", options.fixedStep,
               "In a window, still advance game time 1/60 s a frame (the headless clock)");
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : static_cast<int>(ExitCode::BadFlag);
  }
  if (*seedOption) options.seed = seed;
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
  if (options.headless || options.fixedStep) {
    desc.clock = std::make_unique<SimulatedClock>(kHeadlessStepSeconds);
  } else {
    desc.clock = std::make_unique<WallClock>();
  }
  desc.logSinks = std::move(sinks);
  desc.logLevel = parseLogLevel(options.logLevel).value_or(LogLevel::Info);
  // On the heap: in the browser the frame loop goes on after this function has returned.
  auto run = std::make_shared<RunState>(std::move(desc), options);
  Engine& engine = run->engine;

  if (auto path = engine.resources().resolve("config", std::vector<std::string_view>{".json"})) {
    engine.config().loadFile(*path);
  }
  for (const auto& o : options.configOverrides) {
    if (!engine.config().applyOverride(o)) {
      std::cerr << "--set expects KEY=VALUE, got \"" << o << "\"\n";
      return static_cast<int>(ExitCode::BadFlag);
    }
  }

  installRooms(engine, options);
  // One line per scene, so that a run (a browser's console included) shows where it went.
  engine.sceneManager().sceneLoaded().subscribe(nullptr, [&engine](Scene& scene) {
    engine.log().info("Scene \"" + scene.name() + "\" loaded");
  });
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

  runFrameLoop([run] {
    if (run->frame()) return true;
    run->engine.notifyAppQuit();
    return false;
  });
  return static_cast<int>(ExitCode::Ok);
}

}  // namespace engine
