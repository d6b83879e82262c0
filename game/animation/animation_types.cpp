/*
 * Fills the engine's type registry with what scene files need to describe animations: first the
 * tween enums, then the component types whose fields use them. An enum that already has names in
 * the registry is left as it is.
 */
#include "game/animation/animation_types.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/rotate_mode.h"
#include "game/animation/animate_scene_object.h"
#include "game/animation/animate_ui.h"
#include "game/animation/flip_card.h"
#include "game/animation/follow_camera.h"
#include "game/animation/follow_points.h"
#include "game/animation/modal_animation.h"
#include "game/animation/open_panel.h"
#include "game/animation/parallax.h"
#include "game/animation/reward_celebration.h"
#include "game/animation/scroll_zoom.h"
#include "game/animation/senoidal_animation.h"

namespace game {

namespace {

/// Scene files may name the tween service's value sets ("InOutSine", "PingPong").
void registerTweenEnums(engine::TypeRegistry& types) {
  if (!types.enumNames(typeid(engine::Ease))) {
    std::vector<std::pair<std::string, engine::Ease>> eases;
    // Walks the stored values from 0 and stops at the first one without an ease, so they must stay
    // contiguous: with a gap at 5, an ease stored as 6 would get no name. An ease added at the end
    // is picked up without a change here.
    for (int i = 0;; ++i) {
      const auto ease = engine::easeFromStoredValue(i);
      if (!ease) break;
      eases.emplace_back(std::string(engine::easeName(*ease)), *ease);
    }
    types.addEnum<engine::Ease>(std::move(eases));
  }
  // Unlike the eases, these names are listed by hand, so a new loop type or rotate mode can be
  // named in a scene only once it is added here.
  if (!types.enumNames(typeid(engine::LoopType))) {
    types.addEnum<engine::LoopType>({{"Restart", engine::LoopType::Restart},
                                     {"PingPong", engine::LoopType::PingPong},
                                     {"Incremental", engine::LoopType::Incremental}});
  }
  if (!types.enumNames(typeid(engine::RotateMode))) {
    types.addEnum<engine::RotateMode>({{"Fast", engine::RotateMode::Fast},
                                       {"FastBeyond360", engine::RotateMode::FastBeyond360},
                                       {"WorldAxisAdd", engine::RotateMode::WorldAxisAdd},
                                       {"LocalAxisAdd", engine::RotateMode::LocalAxisAdd}});
  }
}

}  // namespace

// Only the enum step checks for an earlier registration; the component lines below run in full on
// each call. A new animation component needs its own line here.
void registerAnimationTypes(engine::Engine& engine) {
  // Goes first so that the enums behind fields such as ease, loopType and rotateMode are known
  // before the components that declare them.
  registerTweenEnums(engine.types());
  AnimateSceneObject::registerType(engine.types());
  AnimateUI::registerType(engine.types());
  ModalAnimation::registerType(engine.types());
  OpenPanel::registerType(engine.types());
  SenoidalAnimation::registerType(engine.types());
  FollowPoints::registerType(engine.types());
  Parallax::registerType(engine.types());
  ScrollZoom::registerType(engine.types());
  FollowCamera::registerType(engine.types());
  FlipCard::registerType(engine.types());
  RewardCelebration::registerType(engine.types());
}

}  // namespace game
