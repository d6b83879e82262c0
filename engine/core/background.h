#pragma once

#include <chrono>
#include <functional>

namespace engine {

/// Whether this build can start threads. The browser build cannot (WebAssembly threads need
/// cross-origin isolation headers that a plain static host does not send): there, work that
/// would wait on a thread of its own polls between frames with pollBetweenFrames instead.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

/// Calls poll on the main thread about every interval until it returns false, the first
/// call after one interval. In the browser the calls come between frames and this returns
/// at once; where threads are available it is not needed, and it polls in place, blocking.
void pollBetweenFrames(std::function<bool()> poll, std::chrono::milliseconds interval);

}  // namespace engine
