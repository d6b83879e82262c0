/*
 * Gathers the registration of this folder's scene components in one call, handing the engine's
 * type registry to each class's own registerType. A new component needs its include and its line
 * here before scenes can use it.
 */
#include "game/model/model_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/model/grown_ups_corner.h"
#include "game/model/language_mark.h"
#include "game/model/localized_voice.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_text.h"
#include "game/model/parental_control.h"

namespace game {

void registerModelTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  MultilanguageManager::registerType(types);
  MultilanguageText::registerType(types);
  ParentalControl::registerType(types);
  GrownUpsCorner::registerType(types);
  LocalizedVoice::registerType(types);
  LanguageMark::registerType(types);
}

}  // namespace game
