#pragma once

namespace engine {

class Engine;

/// Registers BoxCollider2D, CircleCollider2D, PolygonCollider2D and Rigidbody2D (and the
/// abstract Collider2D base) with their scene fields and enums, adds the PhysicsWorld
/// service, and hooks the world's step into FramePhase::PhysicsSimulation, so every
/// fixed 0.02 s step runs after the components' physics steps. Safe on a fresh engine.
void installPhysics(Engine& engine);

}  // namespace engine
