#pragma once

#include <vector>

namespace engine {

class Canvas;
class DrawList;
class Engine;

/// Finds the root canvases in drawing order and lays out their trees: the overlay pass's
/// prepare step, run in every frame, recorded or not. canvases is the caller's buffer for
/// the root canvases, kept so that a frame allocates nothing.
void layoutUi(Engine& engine, std::vector<Canvas*>& canvases);

/// Adds the graphics of the canvases layoutUi found to the overlay draw list in screen
/// pixels: canvases by sorting layer and order, each canvas's tree parents first and later
/// siblings on top, masks clipping their subtrees. installUi registers it as an overlay
/// pass.
void drawUi(Engine& engine, DrawList& list, const std::vector<Canvas*>& canvases);

}  // namespace engine
