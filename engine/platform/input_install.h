#pragma once

#include <filesystem>

#include "engine/platform/input.h"

namespace engine {

class Engine;

/// Adds the Input, InputInjector and InputScriptPlayer services and the FramePhase::Input
/// hook that plays the script's due actions and then builds the frame's touches and mouse.
/// Window events come from the Window service when it is installed; install the window
/// first so that a frame's window events reach the same frame. Safe on a fresh engine.
void installInput(Engine& engine, InputDesc desc = {});

/// Reads an input script file (the --input option) and plays it from now on. False, with
/// one error line naming the file, when it cannot be read; bad lines are reported one by
/// one and skipped.
bool loadInputScript(Engine& engine, const std::filesystem::path& file);

}  // namespace engine
