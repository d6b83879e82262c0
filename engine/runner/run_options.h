#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer_choice.h"

namespace engine {

/// Something to do at a moment of game time: write a dump or a screenshot.
struct TimedFile {
  double seconds = 0;
  std::filesystem::path file;
};

/// What the command line asks of a run.
struct RunOptions {
  bool headless = false;
  /// A window on the simulated clock: 1/60 s of game time a frame, whatever the wall says.
  bool fixedStep = false;
  std::optional<std::string> scene;
  std::optional<double> seconds;
  std::optional<std::uint64_t> seed;
  std::filesystem::path dataDir;
  std::filesystem::path assetRoot;
  std::string logLevel = "info";
  std::optional<std::filesystem::path> logFile;
  std::vector<TimedFile> dumps;
  std::vector<TimedFile> screenshots;
  std::optional<std::filesystem::path> inputScript;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::vector<std::string> configOverrides;
  bool sound = true;
  /// What draws the window (--renderer, else the app setting "renderer").
  std::optional<RendererChoice> renderer;
  /// Window frames a second (--fps, else the app setting "fps"): the display's rate when
  /// unset, none for 0 (as fast as frames go).
  std::optional<int> fps;
};

/// Parses "SECONDS:FILE"; nullopt when it is not of that shape.
std::optional<TimedFile> parseTimedFile(const std::string& text);

}  // namespace engine
