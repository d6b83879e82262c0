#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

/// Reports the steps of a fixed sequence (a funnel) on the engine's analytics channel, each
/// at most once per installation and strictly in order: a step reached out of order is
/// ignored, and a skipped step blocks every later one. The index of the last step reported
/// is kept in the settings store under `key`, which is also the event's parameter name.
class AnalyticsSequence {
 public:
  AnalyticsSequence(engine::Engine& engine, std::string eventName, std::string key);

  void setEvents(std::vector<std::string> events);
  /// Reports every step of that name that is next in turn.
  void saveNextEvent(const std::string& state);
  /// Reports step i when it is the next one.
  void saveNextEvent(short state);

  /// The index of the last step reported; -1 when none.
  short lastReported() const { return state; }

 private:
  engine::Engine& engine_;
  std::string eventName;
  std::string key;
  std::vector<std::string> events;
  std::int16_t state = -1;
};

}  // namespace game
