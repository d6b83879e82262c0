#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Says a line of a group of the localized sounds in the language chosen at the moment:
/// say(index) plays that clip on `audioSource` (the one on this object when unset), cutting
/// off the line before, in English where the language has no clip. A scene started alone
/// brings up the language manager and the sounds table itself.
class LocalizedVoice : public engine::Component {
 public:
  std::string group;
  engine::Handle<engine::AudioSource> audioSource;

  void say(int index);
  /// The resource path of the clip said last, empty before the first.
  const std::string& lastSaid() const { return lastSaid_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  std::string lastSaid_;
};

}  // namespace game
