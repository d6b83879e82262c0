#pragma once

#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class FloatUpSpawner;
class LocalizedVoice;
class StarRow;

/// Colour bubbles: bubbles of every colour float up (FloatUpSpawner); each pop (the
/// bubbles' PopOnTap calls popped with its colour) says the colour's name. A round asks for
/// one colour by voice and shows it in the cloud at the top; each pop of that colour fills
/// a star (StarRow), and the full row's reward (the row's own onFull) plays before the next
/// round asks for another colour. Tapping the cloud asks again.
///
/// The voice group holds the colours' names first, then the asks in the same order.
class GameControllerColourBubbles : public engine::Component {
 public:
  engine::Handle<FloatUpSpawner> spawner;
  engine::Handle<StarRow> stars;
  engine::Handle<LocalizedVoice> voice;
  /// The picture of the colour asked for, and the bubble picture of each colour.
  engine::Handle<engine::SceneObject> wanted;
  std::vector<engine::AssetRef<engine::Sprite>> colourSprites;
  int colours = 5;
  /// Seconds from the start to the first ask, and from a full row to the next ask.
  float firstAskDelay = 0.8f;
  float nextRoundDelay = 3;

  void popped(int colour);
  void askAgain();
  /// The colour asked for, or -1 between rounds.
  int asked() const { return listening_ ? asked_ : -1; }
  int rounds() const { return rounds_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Routine nextRound(float delay);

  int asked_ = -1;
  int rounds_ = 0;
  bool listening_ = false;
};

}  // namespace game
