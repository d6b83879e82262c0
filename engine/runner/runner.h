#pragma once

#include <functional>

#include "engine/runner/run_options.h"

namespace engine {

class Engine;

/// Exit codes of a run.
enum class ExitCode : int {
  Ok = 0,
  BadFlag = 2,
  MissingAssetRoot = 3,
  SceneNotInBuild = 4,
  FailedToStart = 5,
};

/// Registers the game's component types; called once on the new engine.
using GameSetup = std::function<void(Engine&)>;

/// The whole program: parses the command line, builds the engine with every room, and runs
/// the game in a window on the wall clock or headless on the simulated clock.
int runKestro(int argc, char** argv, const GameSetup& setupGame);

/// Runs with options already parsed (tests use this).
int runKestro(const RunOptions& options, const GameSetup& setupGame);

}  // namespace engine
