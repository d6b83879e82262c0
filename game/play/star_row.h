#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/render/sprite.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A row of pictures that fill one at a time, the child's score without numbers: fill()
/// turns the next star from `emptySprite` to `fullSprite` with a pop and a sound; the last
/// one fires `onFull`. clear() empties the row again for the next round. Fills past the
/// end are ignored.
class StarRow : public engine::Component {
 public:
  /// Objects with a SpriteRenderer, left to right.
  std::vector<engine::Handle<engine::SceneObject>> stars;
  engine::AssetRef<engine::Sprite> emptySprite;
  engine::AssetRef<engine::Sprite> fullSprite;
  engine::Handle<engine::AudioSource> fillSound;
  float popSeconds = 0.3f;
  engine::SceneEvent onFull;

  void fill();
  void clear();
  int filled() const { return filled_; }
  bool isFull() const { return !stars.empty() && filled_ >= static_cast<int>(stars.size()); }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void show(engine::SceneObject& star, const engine::AssetRef<engine::Sprite>& sprite);

  std::vector<engine::Vec3> restScales_;
  int filled_ = 0;
};

}  // namespace game
