#pragma once

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween.h"

namespace engine {
class TypeRegistry;
class TweenEngine;
}  // namespace engine

namespace game {

/// A tween on a world object configured from scene fields: a back-and-forth move along
/// one axis, a rotation or a uniform scale, built on the first frame. The tween belongs to
/// the tween service and is bound to this object's transform; the component never kills it.
class AnimateSceneObject : public engine::Component {
 public:
  enum class TypeAnimation { Transition = 0, Rotation = 1, Scale = 2 };
  enum class OrientationType { X = 0, Y = 1 };

  TypeAnimation typeAnimation = TypeAnimation::Transition;
  engine::Ease ease = engine::Ease::Unset;
  float duration = 0;
  float delay = 0;
  bool repeat = false;
  bool playInit = true;
  bool infinite = false;
  int loops = 2;
  engine::LoopType loopType = engine::LoopType::Restart;
  bool localAnimation = false;
  bool invertedInit = false;
  float transitionRange = 0;
  OrientationType transitionOrientation = OrientationType::X;
  float scale = 1.5f;
  float rotationRange = 0;
  engine::RotateMode rotateMode = engine::RotateMode::Fast;

  /// Restarts the stored tween from its very beginning (its delay included) and keeps it
  /// after it completes; does nothing before it exists or once it was discarded.
  void Play();
  /// Pauses the stored tween, if there is one.
  void Pause();

  /// The stored tween (empty until built; reads as gone once discarded).
  const engine::Tween& tween() const { return tweener; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void continueTransitionAnimX();
  void continueTransitionAnimY();
  void continueTransition(int axis);
  void setCofig();
  float axisValue(int axis) const;
  engine::TweenEngine& tweens() const;

  engine::Tween tweener;
};

}  // namespace game
