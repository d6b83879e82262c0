/*
 * Makes the skeleton components known to the engine's type registry and gives its asset cache a
 * loader for their data. Both drawing components get the shared host fields through one helper,
 * then add their own. Base types are looked up at the moment of the call, so what is already
 * registered decides which inherited fields they get.
 */
#include "engine/skeleton/skeleton_install.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/skeleton/bone_constraint.h"
#include "engine/skeleton/bone_rig.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_data_loader.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace engine {

namespace {

/// The skeleton controls both skeleton components have, under the same names.
template <class T>
TypeBuilder<T>& addHostFields(TypeBuilder<T>& type) {
  // T must derive from SkeletonHost, since these are pointers to its members. The builder is
  // returned so that the caller can chain the component's own fields.
  return type.field("skeletonData", &SkeletonHost::skeletonData)
      .field("animationName", &SkeletonHost::animationName)
      .field("loop", &SkeletonHost::loop)
      .field("timeScale", &SkeletonHost::timeScale)
      .operation("setAnimation", &SkeletonHost::setAnimation);
}

}  // namespace

void installSkeletons(Engine& engine) {
  TypeRegistry& types = engine.types();

  auto world = types.add<SkeletalAnimation>("SkeletalAnimation");
  if (types.find(typeid(WorldRenderer))) {
    world.base<WorldRenderer>(types);
  } else {
    // Without the render room's base type the layer fields are registered here.
    world.field("sortingLayerName", &WorldRenderer::sortingLayerName)
        .field("orderInLayer", &WorldRenderer::orderInLayer);
  }
  addHostFields(world).field("color", &SkeletalAnimation::color);

  auto ui = types.add<SkeletonGraphic>("SkeletonGraphic");
  // There is no fallback here: without a registered UiGraphic, the type has just the host fields
  // and pixelsPerUnit.
  if (types.find(typeid(UiGraphic))) ui.base<UiGraphic>(types);
  addHostFields(ui).field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);

  types.add<BoneRig>("BoneRig")
      .field("bones", &BoneRig::bones)
      .field("overrideBones", &BoneRig::overrideBones);
  types.add<BoneConstraint>("BoneConstraint");

  // The loader keeps a reference to the engine, so it must not run after the engine is destroyed.
  engine.assets().registerLoader<SkeletonData>(
      [&engine](const std::string& path) { return loadSkeletonData(engine, path); });
}

}  // namespace engine
