#include "engine/skeleton/skeleton_install.h"

#include "engine/core/engine.h"
#include "engine/skeleton/bone_constraint.h"
#include "engine/skeleton/bone_rig.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_data_loader.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace engine {

void installSkeletons(Engine& engine) {
  TypeRegistry& types = engine.types();

  auto world = types.add<SkeletalAnimation>("SkeletalAnimation");
  if (types.find(typeid(WorldRenderer))) {
    world.base<WorldRenderer>(types);
  } else {
    // Without the render room's base type the layer fields are registered here.
    world
        .field("sortingLayerName",
               static_cast<std::string SkeletalAnimation::*>(&WorldRenderer::sortingLayerName))
        .field("orderInLayer", static_cast<int SkeletalAnimation::*>(&WorldRenderer::orderInLayer));
  }
  world.field("skeletonData", &SkeletalAnimation::skeletonData)
      .field("animationName", &SkeletalAnimation::animationName)
      .field("loop", &SkeletalAnimation::loop)
      .field("timeScale", &SkeletalAnimation::timeScale)
      .field("color", &SkeletalAnimation::color)
      .operation("setAnimation", &SkeletalAnimation::setAnimation);

  auto ui = types.add<SkeletonGraphic>("SkeletonGraphic");
  if (types.find(typeid(UiGraphic))) ui.base<UiGraphic>(types);
  ui.field("skeletonData", &SkeletonGraphic::skeletonData)
      .field("animationName", &SkeletonGraphic::animationName)
      .field("loop", &SkeletonGraphic::loop)
      .field("timeScale", &SkeletonGraphic::timeScale)
      .field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit)
      .operation("setAnimation", &SkeletonGraphic::setAnimation);

  types.add<BoneRig>("BoneRig")
      .field("bones", &BoneRig::bones)
      .field("overrideBones", &BoneRig::overrideBones);
  types.add<BoneConstraint>("BoneConstraint");

  engine.assets().registerLoader<SkeletonData>(
      [&engine](const std::string& path) { return loadSkeletonData(engine, path); });
}

}  // namespace engine
