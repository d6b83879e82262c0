#pragma once

#include <string>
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
/// sticks to the nearest of its few places (taking it from the sticker there, which floats
/// away) and flies with it; dragged off again it is loose. Loose stickers are bounded: the
/// oldest floats away. The big launch button starts the launch: a spoken countdown, smoke, a
/// shake of the camera, the rocket climbing out of view, fireworks, and a soft landing back
/// on the pad. Presses during a launch are answered by the button itself and otherwise
/// ignored; a sticker dropped while the rocket is away goes back to the carousel.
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
  /// Where a sticker dropped during a flight flies back to (at the carousel).
  engine::Handle<engine::SceneObject> stickerReturn;
  /// Plays the countdown's voices.
  engine::Handle<engine::AudioSource> countdownSound;
  /// The localized sounds group of the countdown: its clips are spoken in order, one a
  /// countdownStep apart, and the rocket lifts off a step after the last.
  std::string countdownGroup = "countdown";
  int countdownCount = 3;
  float countdownStep = 1.0f;
  /// The oldest loose sticker floats away when a new one would pass this many.
  int maxStickers = 12;
  /// The places a sticker can take on the rocket (local to it) and its scale there.
  std::vector<engine::Vec3> rocketPlaces{
      {0, 4.95f, 0}, {0, 3.95f, 0}, {0, 2.15f, 0}, {-0.78f, 0.75f, 0}, {0.78f, 0.75f, 0}};
  float placeScale = 0.62f;
  /// Seconds a sticker takes to float away or to fly back to the carousel.
  float leaveSeconds = 1.2f;
  /// Height the rocket climbs to, out of view, and the seconds of the climb and the landing.
  float flightHeight = 16;
  float climbSeconds = 1.6f;
  float landingSeconds = 2.2f;

  void spawnSticker(int index);
  void launch();
  /// From the press of the launch button (the countdown) to the landing.
  bool isFlying() const { return flying_; }
  /// From the lift-off to the landing: the rocket is off its pad.
  bool isAirborne() const { return airborne_; }
  int stickersOnRocket() const;
  int looseStickers() const;
  /// The sticker on a place of the rocket, or null.
  engine::SceneObject* stickerAt(int place) const;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine launchSequence();
  void effect(const engine::Handle<engine::SceneObject>& templ, engine::Vec3 at);
  void dropped(engine::SceneObject& sticker);
  void stickOn(engine::SceneObject& sticker, int place);
  bool overRocket(engine::Vec3 point) const;
  int nearestPlace(engine::Vec3 point) const;
  /// Takes a sticker out of play: it drifts to `to`, shrinking and fading, then goes.
  void leave(engine::SceneObject& sticker, engine::Vec3 to);
  engine::Routine removeAfter(engine::Handle<engine::SceneObject> sticker, float seconds);
  void speakCountdown(int index);

  struct Placed {
    engine::Handle<engine::SceneObject> sticker;
    bool dragging = false;
    /// Its place on the rocket; -1 while loose.
    int place = -1;
    engine::Vec3 scale{1, 1, 1};
  };
  std::vector<Placed> placed_;
  engine::Vec3 restPosition_{};
  std::size_t spawned_ = 0;
  bool flying_ = false;
  bool airborne_ = false;
};

}  // namespace game
