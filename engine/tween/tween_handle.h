#pragma once

#include <cstdint>

namespace engine {

/// A small value id of a tween or a sequence in the TweenEngine. It never dangles: once the
/// tween is killed or discarded the handle reads as gone (TweenEngine::isActive is false),
/// even if its slot is reused. A default handle names nothing.
struct TweenHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no tween

  bool isNull() const { return generation == 0; }
  bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
