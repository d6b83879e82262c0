#pragma once

#include "engine/core/component.h"

namespace engine {

/// Clips its object's descendants to its rectangle, for drawing and for hit tests. The
/// mask's own graphic draws unless showMaskGraphic is off.
class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace engine
