/*
 * Wires a button click to activating another object. onStart finds or adds the button, prepares an
 * audio source only when a sound is set, and then subscribes ShowPanel(), which can also be called
 * as a registered operation.
 */
#include "game/animation/open_panel.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"

namespace game {

void OpenPanel::onStart() {
  engine::Button* b = getComponent<engine::Button>();
  if (!b) b = object().addComponent<engine::Button>();
  button = b;
  if (sound) {
    auto* source = object().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = sound;
    audio = source;
  }
  b->onClick.addListener(this, [this] { ShowPanel(); });
}

void OpenPanel::ShowPanel() {
  if (engine::SceneObject* p = panel.get()) {
    p->setActive(true);
  } else {
    engine().log().error("OpenPanel on \"" + object().path() + "\": panel is not set");
  }
  // Played even when the panel is missing; the handle is empty when no sound was set.
  if (engine::AudioSource* s = audio.get()) s->play();
}

}  // namespace game

namespace game {

void OpenPanel::registerType(engine::TypeRegistry& types) {
  using T = OpenPanel;
  types.add<T>("OpenPanel")
      .field("panel", &T::panel)
      .field("sound", &T::sound)
      .operation("ShowPanel", &T::ShowPanel);
}

}  // namespace game
