#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/animation_clip.h"

namespace engine {

class TypeRegistry;

/// Plays an AnimationClip on the frame clock: a clip started at game time t samples its
/// curves at (now - t) every frame and fires an event of time e in the first frame whose
/// game time reaches t + e. Events at time 0 fire inside play(). A looping clip starts its
/// next pass at t + length; one that does not loop holds its last values and stops.
class ClipPlayer : public Component {
 public:
  AnimationClip clip;
  bool playOnStart = true;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  /// Seconds into the current pass; 0 before the first play.
  float clipTime() const;

  static void registerType(TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDisable() override { playing_ = false; }

 private:
  void advance();
  void applyCurves(float seconds);
  void fireEventsUpTo(float seconds);

  bool playing_ = false;
  double passStart_ = 0;
  std::vector<std::size_t> eventOrder_;
  std::size_t nextEvent_ = 0;
};

}  // namespace engine
