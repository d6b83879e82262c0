#pragma once

namespace engine {

/// How a looping tween goes on after each pass. The numbering is stored in scene data.
enum class LoopType : int {
  Restart = 0,      // jump back to the start value and play again
  PingPong = 1,     // play backwards, then forwards again; out and back are two loops
  Incremental = 2,  // start each pass where the last ended, adding the change again
};

}  // namespace engine
