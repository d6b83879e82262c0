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

/// A tween on a UI element configured from scene fields: an entrance from (or exit to) a
/// screen edge, a back-and-forth move, a rotation or a uniform scale, built on the first
/// frame. Once a non-repeating animation has completed, every later enabling of the
/// element builds it again from where the element is.
class AnimateUI : public engine::Component {
 public:
  enum class TypeAnimation { Entrance = 0, Transition = 1, Rotation = 2, Scale = 3 };
  enum class OrientationType { X = 0, Y = 1 };
  enum class EntranceDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };
  enum class EntranceOrientation { In = 0, Out = 1 };

  TypeAnimation typeAnimation = TypeAnimation::Entrance;
  engine::Ease ease = engine::Ease::Unset;
  float duration = 0;
  float delay = 0;
  bool repeat = false;
  bool playInit = false;
  bool infinite = false;
  int loops = 2;
  engine::LoopType loopType = engine::LoopType::Restart;
  bool invertedInit = false;
  float transitionRange = 0;
  OrientationType transitionOrientation = OrientationType::X;
  bool transitionBackEffect = false;
  EntranceDirection entranceDirection = EntranceDirection::Top;
  EntranceOrientation entranceOrientation = EntranceOrientation::In;
  float scale = 1.5f;
  float rotationRange = 0;
  engine::RotateMode rotateMode = engine::RotateMode::Fast;

  /// Restarts the stored tween from its very beginning (its delay included) and keeps it
  /// after it completes; does nothing before it exists or once it was discarded.
  void play();
  /// Pauses the stored tween, if there is one.
  void stop();

  const engine::Tween& tween() const { return tweener; }
  bool willRunAgain() const { return runAgain; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onEnable() override;
  void onStart() override;

 private:
  void build();
  void continueTransitionAnimX();
  void continueTransitionAnimY();
  void continueTransition(int axis);
  void setCofig();
  void invertSprite();
  engine::TweenEngine& tweens() const;

  engine::Tween tweener;
  bool runAgain = false;
};

}  // namespace game
