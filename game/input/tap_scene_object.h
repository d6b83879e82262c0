#pragma once

#include "engine/core/component.h"

namespace game {

/// A marker component with no fields and no behaviour; scenes place it on tappable
/// objects.
class TapSceneObject : public engine::Component {};

/// A marker component with no fields and no behaviour.
class TouchSceneObjectComplete : public engine::Component {};

}  // namespace game
