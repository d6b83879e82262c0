#pragma once

namespace engine {

class DrawList;
class Engine;

/// Adds every canvas's graphics to the overlay draw list in screen pixels: canvases by
/// sorting layer and order, each canvas's tree parents first and later siblings on top,
/// masks clipping their subtrees. installUi registers it as an overlay pass.
void drawUi(Engine& engine, DrawList& list);

}  // namespace engine
