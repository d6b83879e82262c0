#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class CameraShake;

/// The space rocket's one piece of its own logic. The sticker carousel's buttons ask for a
/// sticker (spawnSticker), which pops up beside the rocket; a sticker dropped on the rocket
/// sticks to it and flies with it. The big launch button starts the launch: smoke, a shake
/// of the camera, the rocket climbing out of view, fireworks, and a soft landing back on the
/// pad. Presses during a launch are answered by the button itself and otherwise ignored.
class GameControllerSpaceRocket : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> rocket;
  /// Inactive sticker objects (sprite, collider, DragSceneObject), by carousel index.
  std::vector<engine::Handle<engine::SceneObject>> stickerTemplates;
  /// Where new stickers appear, and the parent of those not on the rocket.
  engine::Handle<engine::SceneObject> stickerSpawn;
  engine::Handle<engine::SceneObject> stickers;
  /// Inactive particle effects with AutoDestroyParticleSystem, cloned where needed.
  engine::Handle<engine::SceneObject> sparkle;
  engine::Handle<engine::SceneObject> smoke;
  engine::Handle<engine::SceneObject> fireworks;
  engine::Handle<CameraShake> shake;
  engine::Handle<engine::AudioSource> popSound;
  engine::Handle<engine::AudioSource> stickSound;
  engine::Handle<engine::AudioSource> launchSound;
  engine::Handle<engine::AudioSource> fireworkSound;
  /// The oldest loose sticker goes when a new one would pass this many.
  int maxStickers = 12;
  /// Height the rocket climbs to, out of view, and the seconds of the climb and the landing.
  float flightHeight = 16;
  float climbSeconds = 1.6f;
  float landingSeconds = 2.2f;

  void spawnSticker(int index);
  void launch();
  bool isFlying() const { return flying_; }
  int stickersOnRocket() const;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine launchSequence();
  void effect(const engine::Handle<engine::SceneObject>& templ, engine::Vec3 at);
  void dropped(engine::SceneObject& sticker);
  bool overRocket(engine::Vec3 point) const;

  struct Loose {
    engine::Handle<engine::SceneObject> sticker;
    bool dragging = false;
  };
  std::vector<Loose> placed_;
  engine::Vec3 restPosition_{};
  std::size_t spawned_ = 0;
  bool flying_ = false;
};

}  // namespace game
