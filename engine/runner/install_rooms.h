#pragma once

#include <filesystem>

#include "engine/runner/run_options.h"

namespace engine {

class Engine;

/// Installs every engine room (rendering, UI, input, physics, audio, tweens, skeletons)
/// on a fresh engine, as a run with these options needs them.
void installRooms(Engine& engine, const RunOptions& options);

/// Asks for the next frame drawn to be written as PNG; false when the run has no renderer.
bool requestScreenshot(Engine& engine, const std::filesystem::path& file);

/// Loads an input script for replay; false (and a log error) when it cannot be read.
bool startInputScript(Engine& engine, const std::filesystem::path& file);

}  // namespace engine
