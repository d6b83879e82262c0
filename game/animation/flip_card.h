#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

/// A card that turns over: its object squeezes to nothing across x, the shown face swaps
/// (`front` face up, `back` face down) and it opens out again, each half taking half of
/// `flipSeconds`. A turn asked for while one runs is folded in: the card ends on the last
/// face asked for. Put it on a child of whatever else scales the card (a press pulse), since
/// it owns its object's x scale while it turns.
class FlipCard : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> front;
  engine::Handle<engine::SceneObject> back;
  float flipSeconds = 0.3f;
  /// The face shown at the start.
  bool faceUp = false;

  void flipUp() { turnTo(true); }
  void flipDown() { turnTo(false); }
  /// Shows a face at once, ending any turn.
  void show(bool up);
  /// The face the card shows, or is turning to.
  bool isFaceUp() const { return faceUp; }
  bool isTurning() const { return turning_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void turnTo(bool up);
  void closeHalfDone();
  void showFaces(bool up);

  engine::TweenHandle tween_{};
  float openScaleX_ = 1;
  bool shownUp_ = false;
  bool swapped_ = false;
  bool turning_ = false;
  bool started_ = false;
};

}  // namespace game
