#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/collider_pointer_handler.h"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

/// The feedback a world button gives when pressed.
enum class TypeButtonWorld {
  None = 0,
  SpriteSwap = 1,
  ScaleAnimation = 2,
  SkeletalAnimation = 3,
};

/// A button in the game world: a sprite or skeletal character with a 2D collider on its
/// own object. The pointer going down on the collider plays the object's sound, gives
/// the feedback of `type` and, `time` seconds later, fires `onTouched`.
///
/// A SkeletalAnimation button blocks every world button of the running game (the shared
/// `corrutineFinished`, held by the engine) from its press until its action has ended; when that
/// action is abandoned instead (its object deactivated or destroyed, a scene change) the block is
/// lifted at once, so buttons never stay deaf for the rest of the run.
class ButtonWorld : public engine::Component, public engine::ColliderPointerHandler {
 public:
  /// False while a SkeletalAnimation button's action runs; shared by every world button of
  /// the engine's game (another engine has its own).
  static bool corrutineFinished(engine::Engine& engine);

  /// Set in scene files as "buttonType" (their "type" key names the component).
  TypeButtonWorld type = TypeButtonWorld::None;
  float scale = 0;
  float time = 0;
  engine::AssetRef<engine::Sprite> pressedSprite;
  engine::SceneEvent onTouched;

  ~ButtonWorld() override;

  /// Starts the timed sequence that follows a press (wait, back to "idle", onTouched).
  void action();

  void onColliderPointerDown() override;
  void onColliderPointerUp() override;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  engine::Routine runAction(bool holdsBlock);
  void setSkeletalAnimation(const char* name);
  /// Lifts the block this button set, if it still holds it.
  void releaseBlock();

  engine::Vec3 originalScale{};
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::AssetRef<engine::Sprite> normalSprite;
  engine::Handle<engine::AudioSource> Audio;
  bool holdsBlock_ = false;
};

}  // namespace game
