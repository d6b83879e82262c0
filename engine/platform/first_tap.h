#pragma once

#include <functional>

namespace engine {

class Engine;

/// Runs `action` once, when the window reads the run's first press of a finger or a mouse
/// button (in the Input phase, before the game sees it). Needs the platform room's window
/// (installWindow). The frame reads the press after the browser's handler has returned, too
/// late for what a browser grants only inside a gesture's handler: the web page itself asks
/// for full screen and a landscape lock (web/page.js).
void onFirstTap(Engine& engine, std::function<void()> action);

}  // namespace engine
