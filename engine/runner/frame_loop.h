#pragma once

#include <functional>

namespace engine {

/// Runs frame() until it returns false. On the desktop this is a plain loop that returns
/// when it ends. In the browser, which must get control back between frames, the page calls
/// frame() once per display refresh and runFrameLoop returns at once: whatever frame() uses
/// lives in the function object (or on the heap), never on the caller's stack.
void runFrameLoop(std::function<bool()> frame);

/// True where runFrameLoop itself keeps to the display's rate (the browser's refresh), so
/// the runner adds no pacing of its own.
bool frameLoopPacesItself();

}  // namespace engine
