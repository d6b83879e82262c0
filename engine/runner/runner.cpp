#include "engine/runner/runner.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/packed_asset_files.h"
#include "engine/core/resources.h"
#include "engine/core/scene_dump.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/data_folder.h"
#include "engine/render/render_service.h"
#include "engine/runner/frame_loop.h"
#include "engine/runner/frame_pacer.h"
#include "engine/runner/install_rooms.h"

namespace engine {
namespace {

constexpr double kHeadlessStepSeconds = 1.0 / 60.0;
constexpr std::string_view kConfigExtension[] = {".json"};

// An assets folder in the working directory wins over the path built in at compile time. The
// result may not exist; runKestro checks it.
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
  // The error in ec is not read: if the folder is still missing, the open below fails and reports
  // it.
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
    // Stable, so files given for the same moment keep their command line order. takeDue relies on
    // the sorting, as it stops at the first item not yet due.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TimedFile& a, const TimedFile& b) { return a.seconds < b.seconds; });
  }
  /// Files whose moment has come by `time`.
  std::vector<TimedFile> takeDue(Ticks time) {
    std::vector<TimedFile> due;
    // next_ only moves forward, so each file is handed out once. One long frame can make several
    // due: with moments 1, 2 and 5, a first call at 3 s returns two files and leaves the third.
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
  // Splits at the first colon, so the file part may hold more of them. "1.5:out.json" has its
  // colon at 3 and stod reads 3 characters, which match; "1.5s:out.json" has it at 4 with only 3
  // read and is refused.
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

namespace {

/// The flags as typed, before their values are checked.
struct CommandLine {
  RunOptions options;
  std::vector<std::string> dumps;
  std::vector<std::string> screenshots;
  std::string screen;
  std::string inputScript;
  std::string logFile;
  std::string dataDir;
  std::string assetRoot;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string renderer;
  int fps = 0;
  bool fpsGiven = false;
};

/// The value of --log-file (or --log-file=F) as typed, read before the flags are parsed so
/// that a flag the parser refuses reaches the log file too.
std::optional<std::filesystem::path> logFileAsTyped(int argc, char** argv) {
  std::optional<std::filesystem::path> file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--log-file" && i + 1 < argc) file = argv[++i];
    if (arg.starts_with("--log-file=")) file = std::string(arg.substr(11));
  }
  return file;
}

/// A console line and, when one can be opened, a log-file line: for the faults found before
/// the engine (and its log) exists.
void logStartFault(const std::optional<std::filesystem::path>& logFile, const std::string& line);

/// Reads the flags; an exit code when the run ends here (--help, or a flag the parser
/// refuses, which is logged).
std::optional<int> parseFlags(int argc, char** argv, CommandLine& line) {
  RunOptions& options = line.options;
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
  auto* seedOption = app.add_option("--seed", line.seed, "Seed of the random numbers");
  app.add_option("--data-dir", line.dataDir, "The user's data folder (settings file)");
  app.add_option("--asset-root", line.assetRoot,
                 "The folder (or asset pack) the game's assets are loaded from");
  app.add_option("--log-level", options.logLevel, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  app.add_option("--log-file", line.logFile, "Also write the log to this file");
  app.add_option("--dump-at", line.dumps,
                 "SECONDS:FILE.json: write the loaded scene tree at that moment (repeatable)");
  app.add_option("--screenshot-at", line.screenshots,
                 "SECONDS:FILE.png: write the frame of that moment (repeatable)");
  app.add_option("--input", line.inputScript, "Replay an input script (taps, touches, clicks)");
  app.add_option("--screen", line.screen, "Screen size WIDTHxHEIGHT in pixels (default 1280x720)");
  app.add_option("--set", options.configOverrides,
                 "KEY=VALUE: override an app setting of assets/config.json (repeatable)");
  app.add_flag("!--no-sound", options.sound, "Do not open the audio device");
  app.add_option("--renderer", line.renderer,
                 "What draws the window: auto (the GPU unless its OpenGL runs on the CPU), gpu "
                 "or software (default: the app setting \"renderer\", else auto)")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  auto* fpsOption = app.add_option("--fps", line.fps,
                                   "Window frames a second, 0 for as fast as they go (default: "
                                   "the app setting \"fps\", else the display's rate)")
                        ->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help
    logStartFault(logFileAsTyped(argc, argv),
                  std::string(e.what()) + " (kestro --help lists the flags)");
    return static_cast<int>(ExitCode::BadFlag);
  }
  line.seedGiven = static_cast<bool>(*seedOption);
  line.fpsGiven = static_cast<bool>(*fpsOption);
  return std::nullopt;
}

/// The console, and the log file when one is asked for; nullopt when it cannot be opened
/// (said on the console, the one sink there is).
std::optional<std::vector<std::shared_ptr<LogSink>>> openLogSinks(
    const std::optional<std::filesystem::path>& logFile) {
  auto console = std::make_shared<ConsoleSink>();
  std::vector<std::shared_ptr<LogSink>> sinks{console};
  if (logFile) {
    auto file = std::make_shared<FileSink>(*logFile);
    if (!file->isOpen()) {
      console->write(LogLevel::Error, "Cannot open the log file \"" + logFile->string() + "\"");
      return std::nullopt;
    }
    sinks.push_back(std::move(file));
  }
  return sinks;
}

/// A log on the given sinks, for what goes wrong before the engine (and its log) exists.
std::unique_ptr<Log> startLog(const std::vector<std::shared_ptr<LogSink>>& sinks) {
  auto log = std::make_unique<Log>();
  for (const auto& sink : sinks) log->addSink(sink);
  return log;
}

void logStartFault(const std::optional<std::filesystem::path>& logFile, const std::string& line) {
  if (const auto sinks = openLogSinks(logFile)) startLog(*sinks)->error(line);
}

/// Turns the typed values into options; false (after a log line) for one that is wrong.
bool readFlagValues(const CommandLine& line, RunOptions& options, Log& log) {
  if (line.seedGiven) options.seed = line.seed;
  if (line.fpsGiven) options.fps = line.fps;
  if (!line.renderer.empty()) options.renderer = parseRendererChoice(line.renderer);
  if (!line.inputScript.empty()) options.inputScript = line.inputScript;
  options.dataDir = line.dataDir;
  options.assetRoot =
      line.assetRoot.empty() ? defaultAssetRoot() : std::filesystem::path(line.assetRoot);
  for (const auto& d : line.dumps) {
    auto t = parseTimedFile(d);
    if (!t) {
      log.error("--dump-at expects SECONDS:FILE.json, got \"" + d + "\"");
      return false;
    }
    options.dumps.push_back(*t);
  }
  for (const auto& s : line.screenshots) {
    auto t = parseTimedFile(s);
    if (!t) {
      log.error("--screenshot-at expects SECONDS:FILE.png, got \"" + s + "\"");
      return false;
    }
    options.screenshots.push_back(*t);
  }
  if (!line.screen.empty()) {
    int w = 0;
    int h = 0;
    char x = 0;
    std::istringstream in(line.screen);
    if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || !in.eof()) {
      log.error("--screen expects WIDTHxHEIGHT, e.g. 1920x1080, got \"" + line.screen + "\"");
      return false;
    }
    options.screenWidth = w;
    options.screenHeight = h;
  }
  return true;
}

}  // namespace

int runKestro(int argc, char** argv, const GameSetup& setupGame) {
  CommandLine line;
  if (const std::optional<int> code = parseFlags(argc, argv, line)) return *code;
  RunOptions options = line.options;
  if (!line.logFile.empty()) options.logFile = line.logFile;
  {
    // Every fault of a flag's value reaches the log file as well as the console.
    const auto sinks = openLogSinks(options.logFile);
    if (!sinks) return static_cast<int>(ExitCode::BadFlag);
    const std::unique_ptr<Log> log = startLog(*sinks);
    if (!readFlagValues(line, options, *log)) return static_cast<int>(ExitCode::BadFlag);
  }
  return runKestro(options, setupGame);
}

namespace {

/// The data folder comes from the flag, else the app setting "dataDir", else the
/// platform's default; the settings store opens in it before anything else runs.
std::filesystem::path resolveDataDir(const RunOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  // Quiet: the engine reads the same file again and reports its faults once.
  Log bootLog;
  AppConfig boot(bootLog);
  if (auto text = Resources(options.assetRoot, bootLog).loadText("config", kConfigExtension)) {
    boot.loadJsonText(*text, "config.json");
  }
  for (const auto& o : options.configOverrides) boot.applyOverride(o);
  const std::string configured = boot.getString("dataDir", "");
  return configured.empty() ? defaultDataFolder() : std::filesystem::path(configured);
}

EngineDesc engineDescFor(const RunOptions& options, std::vector<std::shared_ptr<LogSink>> sinks) {
  EngineDesc desc;
  desc.assetRoot = options.assetRoot;
  desc.dataDir = resolveDataDir(options);
  desc.seed = options.seed;
  if (options.headless || options.fixedStep) {
    desc.clock = std::make_unique<SimulatedClock>(kHeadlessStepSeconds);
  } else {
    desc.clock = std::make_unique<WallClock>();
  }
  desc.logSinks = std::move(sinks);
  desc.logLevel = parseLogLevel(options.logLevel).value_or(LogLevel::Info);
  return desc;
}

/// The app settings of config.json, then the --set overrides; false for a bad override.
bool loadAppSettings(Engine& engine, const RunOptions& options) {
  if (auto text = engine.resources().loadText("config", kConfigExtension)) {
    engine.config().loadJsonText(*text, engine.resources().describe("config.json"));
  }
  for (const auto& o : options.configOverrides) {
    if (!engine.config().applyOverride(o)) {
      engine.log().error("--set expects KEY=VALUE, got \"" + o + "\"");
      return false;
    }
  }
  return true;
}

void installEverything(Engine& engine, const RunOptions& options, const GameSetup& setupGame) {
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
}

/// Loads the first scene and the input script; the exit code when the run cannot start.
std::optional<ExitCode> startFirstScene(Engine& engine, const RunOptions& options) {
  SceneManager& scenes = engine.sceneManager();
  std::string firstScene;
  if (options.scene) {
    if (scenes.buildIndexOf(*options.scene) < 0) {
      std::string known;
      for (const auto& n : scenes.buildList()) known += ' ' + n;
      engine.log().error("The scene \"" + *options.scene +
                         "\" is not in the build list (assets/build.json); scenes there:" + known);
      return ExitCode::SceneNotInBuild;
    }
    firstScene = *options.scene;
  } else if (!scenes.buildList().empty()) {
    firstScene = scenes.buildList().front();
  } else {
    engine.log().error("No scene to start: the build list (build.json in the asset root \"" +
                       options.assetRoot.string() +
                       "\") is missing, broken or empty; see the lines above");
    return ExitCode::FailedToStart;
  }
  if (!scenes.loadSceneNow(firstScene)) {
    engine.log().error("The scene \"" + firstScene + "\" could not be loaded; see the log above");
    return ExitCode::FailedToStart;
  }
  if (options.inputScript && !startInputScript(engine, *options.inputScript)) {
    return ExitCode::BadFlag;
  }
  return std::nullopt;
}

/// A dump or screenshot asked for after the run's last frame would never be written.
void reportMomentsPastTheEnd(Engine& engine, const RunOptions& options) {
  if (!options.seconds) return;
  const Ticks end = ticksFromSeconds(*options.seconds);
  const auto seconds = [](double s) {
    std::ostringstream text;
    text << s;
    return text.str();
  };
  const auto check = [&](const std::vector<TimedFile>& moments, const char* flag) {
    for (const TimedFile& m : moments) {
      if (ticksFromSeconds(m.seconds) <= end) continue;
      engine.log().error(std::string(flag) + " " + seconds(m.seconds) + ":" + m.file.string() +
                         " is past the end of the run (--seconds " + seconds(*options.seconds) +
                         "); it is not written");
    }
  };
  check(options.dumps, "--dump-at");
  check(options.screenshots, "--screenshot-at");
}

/// The frames: until the game quits or --seconds has passed, with the dumps and
/// screenshots at their moments. In the browser the loop goes on after this returns, so
/// everything it uses is held by the loop itself (the engine on the heap).
void playFrames(std::shared_ptr<Engine> engine, const RunOptions& options) {
  struct Loop {
    std::shared_ptr<Engine> engine;
    Moments dumps;
    Moments shots;
    std::optional<Ticks> endTicks;
    std::optional<FramePacer> pacer;
  };
  auto loop = std::make_shared<Loop>(
      Loop{.engine = std::move(engine),
           .dumps = Moments(options.dumps),
           .shots = Moments(options.screenshots),
           .endTicks =
               options.seconds ? std::optional(ticksFromSeconds(*options.seconds)) : std::nullopt,
           .pacer = std::nullopt});
  if (!options.headless && !frameLoopPacesItself()) {
    loop->pacer = startPacing(*loop->engine, options.fps);
  }
  // Moments are on the run's clock: game time, and the time the game stood still (in the
  // background, or paused in portrait) on top; a run that never pauses sees only game time.
  runFrameLoop([loop] {
    Engine& e = *loop->engine;
    // The last frame played is the first whose time reaches --seconds.
    if (e.quitRequested() ||
        (loop->endTicks && e.stepCount() > 0 && e.clockTicks() >= *loop->endTicks)) {
      // The way out: the game's quit handlers run (the session event among them); the
      // engine's services then settle what is left (analytics waits a bounded time for the
      // collector) as the engine goes.
      e.notifyAppQuit();
      return false;
    }
    // A screenshot shows the frame whose time first reaches its moment: ask before drawing.
    for (const auto& s : loop->shots.takeDue(e.nextClockTicks())) requestScreenshot(e, s.file);
    e.step();
    for (const auto& d : loop->dumps.takeDue(e.clockTicks())) writeDump(e, d.file);
    if (loop->pacer) waitForNextFrame(*loop->pacer);
    return true;
  });
}

}  // namespace

int runKestro(const RunOptions& options, const GameSetup& setupGame) {
  // The sinks the flags ask for exist before anything else, so that every line from the
  // first on (a missing asset folder, a damaged settings file, a broken build list)
  // reaches them.
  auto sinks = openLogSinks(options.logFile);
  if (!sinks) return static_cast<int>(ExitCode::BadFlag);
  if (!std::filesystem::is_directory(options.assetRoot) && !looksLikeAssetPack(options.assetRoot)) {
    startLog(*sinks)->error("The asset root \"" + options.assetRoot.string() +
                            "\" is not a folder nor an asset pack: pass --asset-root with the "
                            "game's assets folder or pack");
    return static_cast<int>(ExitCode::MissingAssetRoot);
  }
  auto running = std::make_shared<Engine>(engineDescFor(options, std::move(*sinks)));
  Engine& engine = *running;
  if (!loadAppSettings(engine, options)) return static_cast<int>(ExitCode::BadFlag);
  // The window's renderer and pace: the flags, else the app settings.
  RunOptions settled = options;
  settleWindowSettings(engine, settled);
  installEverything(engine, settled, setupGame);
  if (const std::optional<ExitCode> failed = startFirstScene(engine, settled)) {
    return static_cast<int>(*failed);
  }
  reportMomentsPastTheEnd(engine, settled);
  playFrames(std::move(running), settled);
  return static_cast<int>(ExitCode::Ok);
}

}  // namespace engine
