#pragma once

namespace engine {

class Engine;

/// Registers SkeletalAnimation, SkeletonGraphic, BoneRig and the abstract BoneConstraint
/// (fields by member name; "setAnimation" with a string argument) and the SkeletonData
/// loader (resource path without extension -> JSON file). Install after the render and UI
/// rooms so the components inherit their base types' fields. Safe on a fresh engine.
void installSkeletons(Engine& engine);

}  // namespace engine
