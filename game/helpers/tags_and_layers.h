#pragma once

#include "engine/core/component.h"

namespace game {

/// A marker a scene may carry; it has no fields and does nothing.
class TagsAndLayers : public engine::Component {};

}  // namespace game
