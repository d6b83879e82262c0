/*
 * Makes the physics enums and components known to the engine's type registry under string names,
 * then creates the PhysicsWorld and ties its step to the frame loop. Each field is bound by member
 * pointer, so the registry reaches the member itself. Types are registered first, the service is
 * added next, and the hook comes last because it captures the service.
 */
#include "engine/physics/physics_install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void installPhysics(Engine& engine) {
  TypeRegistry& types = engine.types();
  types.addEnum<BodyType>({{"Dynamic", BodyType::Dynamic},
                           {"Kinematic", BodyType::Kinematic},
                           {"Static", BodyType::Static}});
  types.addFlagEnum<BodyConstraints>({{"None", BodyConstraints::None},
                                      {"FreezePositionX", BodyConstraints::FreezePositionX},
                                      {"FreezePositionY", BodyConstraints::FreezePositionY},
                                      {"FreezeRotation", BodyConstraints::FreezeRotation},
                                      {"FreezePosition", BodyConstraints::FreezePosition},
                                      {"FreezeAll", BodyConstraints::FreezeAll}});

  // The base is added before the three shapes, whose base<Collider2D>(types) calls refer to it
  // through the same registry.
  types.add<Collider2D>("Collider2D")
      .field("offset", &Collider2D::offset)
      .field("isTrigger", &Collider2D::isTrigger);
  types.add<BoxCollider2D>("BoxCollider2D")
      .base<Collider2D>(types)
      .field("size", &BoxCollider2D::size);
  types.add<CircleCollider2D>("CircleCollider2D")
      .base<Collider2D>(types)
      .field("radius", &CircleCollider2D::radius);
  types.add<PolygonCollider2D>("PolygonCollider2D")
      .base<Collider2D>(types)
      .field("points", &PolygonCollider2D::points);
  types.add<Rigidbody2D>("Rigidbody2D")
      .field("bodyType", &Rigidbody2D::bodyType)
      .field("constraints", &Rigidbody2D::constraints)
      .field("mass", &Rigidbody2D::mass)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("linearDrag", &Rigidbody2D::linearDrag)
      .field("angularDrag", &Rigidbody2D::angularDrag);

  PhysicsWorld& world = engine.addService(std::make_unique<PhysicsWorld>(engine));
  // The hook holds plain references, so world and engine must outlive it. The step length is read
  // on every call, so a changed fixed step takes effect at the next one.
  engine.addFrameHook(FramePhase::PhysicsSimulation,
                      [&world, &engine] { world.step(engine.time().fixedDeltaTime()); });
}

}  // namespace engine
