#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace game {

/// Speaks one line of a group of the localized sounds table, in the language chosen at the
/// moment of the call, on the AudioSource of its own object (cutting the line it spoke
/// before). Scenes bind `play` with the line's position ("the circle", "the cow's sound").
class LocalizedVoice : public engine::Component {
 public:
  /// The group id in the localized sounds file.
  std::string group;

  /// Speaks line `position` of the group; a missing group, line or source is logged and
  /// nothing plays.
  void play(int position);
  /// The position last spoken; -1 before the first line.
  int lastSpoken() const { return lastSpoken_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Handle<engine::AudioSource> source_;
  int lastSpoken_ = -1;
};

}  // namespace game
