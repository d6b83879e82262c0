#pragma once

#include <vector>

namespace engine {

class Canvas;
class DrawList;
class Engine;

/// Adds every canvas's graphics to the overlay draw list in screen pixels: canvases by
/// sorting layer and order, each canvas's tree parents first and later siblings on top,
/// masks clipping their subtrees. installUi registers it as an overlay pass. canvases is
/// the caller's buffer for the root canvases, kept so that a frame allocates nothing.
void drawUi(Engine& engine, DrawList& list, std::vector<Canvas*>& canvases);

}  // namespace engine
