#pragma once

#include <optional>
#include <string>

#include "engine/core/math/vec2.h"

namespace engine {

class Engine;
class SceneObject;

/// The screen point (pixels, origin bottom-left) a click on an object aims at: the centre
/// of its UI rectangle, else of its 2D collider's bounds, else of its renderer's bounds,
/// seen through the main camera. nullopt with `why` filled when there is none.
std::optional<Vec2> clickPointOf(Engine& engine, SceneObject& object, std::string& why);

/// Lets input scripts click and hold on objects by path, aiming with clickPointOf. Needs the
/// input room; installRooms calls it.
void installClickPoints(Engine& engine);

}  // namespace engine
