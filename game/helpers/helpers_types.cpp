/*
 * Tells the engine's type registry about the helper components, so that scene data can create them
 * by name and set their fields. The types from namespace game are described right here, while
 * those from namespace Helpers each describe themselves through their own registerType.
 */
#include "game/helpers/helpers_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/helpers/auto_destroy_particle_system.h"
#include "game/helpers/empty_tap_answer.h"
#include "game/helpers/fixed_skeleton_eye_constraint.h"
#include "game/helpers/set_sorting_layer.h"
#include "game/helpers/sorting_layer_utility.h"
#include "game/helpers/tags_and_layers.h"

namespace game {

void registerHelpersTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // These strings are what scenes refer to, so renaming one breaks scenes that use it.
  types.add<SetSortingLayer>("SetSortingLayer")
      .field("MyRenderer", &SetSortingLayer::MyRenderer)
      .field("MySortingLayer", &SetSortingLayer::MySortingLayer)
      .field("MySortingOrderInLayer", &SetSortingLayer::MySortingOrderInLayer)
      .operation("SetLayer", &SetSortingLayer::SetLayer);
  types.add<SortingLayerUtility>("SortingLayerUtility");
  types.add<TagsAndLayers>("TagsAndLayers");
  Helpers::FixedSkeletonEyeConstraint::registerType(types);
  Helpers::AutoDestroyParticleSystem::registerType(types);
  Helpers::EmptyTapAnswer::registerType(types);
}

}  // namespace game
