#pragma once

#include <vector>

#include "engine/core/math/color.h"

namespace engine {

/// A bone's placement relative to its parent bone: translation in skeleton units, rotation
/// in degrees counter-clockwise, scale along the bone's own axes.
struct BonePose {
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scaleX = 1;
  float scaleY = 1;

  constexpr bool operator==(const BonePose&) const = default;
};

/// What a slot shows: its colour and the index of its attachment (-1 for none).
struct SlotPose {
  Color color = Color::white();
  int attachment = -1;

  constexpr bool operator==(const SlotPose&) const = default;
};

/// The animated values of a whole skeleton, indexed like its data's bones and slots.
struct SkeletonPose {
  std::vector<BonePose> bones;
  std::vector<SlotPose> slots;
};

}  // namespace engine
