#pragma once

#include "engine/core/math/vec2.h"

namespace game::geometry {

/// Signed angle in degrees of vec2 - vec1 from the positive x axis: 0 to 180 above the
/// axis (straight left is +180), 0 to -180 below it.
float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2);
/// Whether segment p1-p2 meets segment p3-p4 (touching ends count; parallel and
/// collinear segments never do). The meeting point goes to `intersection` only on success.
bool lineIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                      engine::Vec2& intersection);

}  // namespace game::geometry
