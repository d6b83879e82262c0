#pragma once

#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Lets clones of its templates float up through the world: every `interval` seconds (while
/// fewer than `maxAlive` are up) it clones one at a random x between minX and maxX at
/// startY, moves it up at a speed between minSpeed and maxSpeed with a sideways sway, and
/// removes it once it passes endY. Bubbles, balloons, leaves on the wind.
///
/// With `favoured` set to a template index, that one is picked `favouredShare` of the time
/// and the others share the rest, so that what a round asks for keeps coming.
class FloatUpSpawner : public engine::Component {
 public:
  /// Inactive objects to clone; each clone is made active.
  std::vector<engine::Handle<engine::SceneObject>> templates;
  /// Where the clones go (the spawner's own object when unset).
  engine::Handle<engine::SceneObject> parent;
  float interval = 1;
  /// Seconds before the first clone.
  float firstDelay = 0;
  int maxAlive = 10;
  float minX = -5;
  float maxX = 5;
  float startY = -7;
  float endY = 7;
  float minSpeed = 1;
  float maxSpeed = 2;
  /// Sideways sway: how far either side, and the seconds of one swing there and back.
  float swayAmplitude = 0.3f;
  float swayPeriod = 3;
  int favoured = -1;
  float favouredShare = 0.4f;

  /// Clones one template now at x (a template index out of range is logged and skipped).
  engine::SceneObject* spawn(int templateIndex, float x);
  /// The clones still floating (popped or removed ones are not counted).
  int alive() const;
  int spawned() const { return spawned_; }
  void setFavoured(int index) { favoured = index; }
  /// "floating": the clones up now (at most maxAlive).
  void describe(nlohmann::json& out) const override;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  struct Floater {
    engine::Handle<engine::SceneObject> object;
    float baseX = 0;
    float speed = 1;
    float phase = 0;
  };
  int pickTemplate();

  std::vector<Floater> floaters_;
  double nextSpawn_ = 0;
  int spawned_ = 0;
  bool reportedEmpty_ = false;
  std::set<int> reportedMissing_;
};

}  // namespace game
