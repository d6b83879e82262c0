#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Moves its object at a constant speed through a list of waypoints, turning it to face
/// where it goes when asked; after the last waypoint it heads back to the first (Circle)
/// or jumps there (Restart) and goes on. A list of fewer than two waypoints keeps it still.
class FollowPoints : public engine::Component {
 public:
  enum class TypeTravel { Circle = 0, Restart = 1 };

  TypeTravel typeTravel = TypeTravel::Circle;
  /// World units per second.
  float speed = 5;
  bool followWithAngle = true;
  bool playWhenCreated = true;
  std::vector<engine::Handle<engine::SceneObject>> points;
  /// Index of the waypoint being approached.
  int currentWayPoint = 0;
  engine::Handle<engine::SceneObject> targetWayPoint;

  /// Called each time the last waypoint is reached; replaces the previous callback.
  void setOnCompleteCallback(std::function<void()> callback) { onComplete = std::move(callback); }
  /// Takes a new list of waypoints and, with two or more, stands on the first.
  void setPoints(std::vector<engine::Handle<engine::SceneObject>> list);
  void Play() { isPlay = true; }
  void Stop() { isPlay = false; }
  /// Back to where the object stood when created (or at the first setPoints).
  void Reset();
  void setSpeed(float value) { speed = value; }
  bool isPlaying() const { return isPlay; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  std::function<void()> onComplete;

 private:
  bool hasPath() const { return points.size() > 1; }
  engine::Vec3 waypointPosition(int index) const;

  float originalZ = 0;
  engine::Vec3 originalPosition{};
  bool isPlay = true;
  bool isInit = false;
};

}  // namespace game
