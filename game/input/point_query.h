#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace game {

/// The 2D point query of touch listeners: at most one collider at a world point, the one
/// the physics engine reports there.
inline std::optional<engine::PointHit> queryPoint(engine::Engine& engine, engine::Vec2 point) {
  auto* physics = engine.service<engine::PhysicsWorld>();
  if (!physics) return std::nullopt;
  return physics->pointQuery(point);
}

}  // namespace game
