#pragma once

#include <functional>

namespace engine {

class Engine;

/// Runs `action` once, when the window reads the run's first press of a finger or a mouse
/// button (in the Input phase, before the game sees it). A browser grants full screen and a
/// landscape lock only in answer to a gesture: the web build asks for them here (with the
/// browser's deferral to the gesture's end, since the frame reads the press after the
/// browser's handler returns). Needs the platform room's window (installWindow).
void onFirstTap(Engine& engine, std::function<void()> action);

}  // namespace engine
