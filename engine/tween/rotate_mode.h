#pragma once

namespace engine {

/// How a rotation tween reads its target euler angles. The numbering is stored in scene data.
enum class RotateMode : int {
  Fast = 0,           // the shortest way to the target angles, never more than 180 per axis
  FastBeyond360 = 1,  // the whole numeric difference: 0 to 720 turns twice
  WorldAxisAdd = 2,   // the target is an amount added about the world axes
  LocalAxisAdd = 3,   // the target is an amount added about the object's own axes
};

}  // namespace engine
