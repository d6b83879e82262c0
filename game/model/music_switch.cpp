/*
 * Flips the music and shows the result on a label. toggle goes through the MusicManager when there
 * is one and otherwise flips the stored setting itself. Both ways end in refresh, which reads the
 * state back from the same place, so the label shows what took effect.
 */
#include "game/model/music_switch.h"

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/model/multilanguage_text.h"
#include "game/model/music_manager.h"

namespace game {

void MusicSwitch::onEnable() {
  refresh();
}

void MusicSwitch::toggle() {
  MusicManager* music = MusicManager::instance.get();
  if (!music) {
    // Without a manager there is no music to switch, but the choice still holds for the
    // next run, when the first manager reads it.
    const bool on = engine().settings().getInt(MusicManager::kMusicSetting, 1) == 1;
    engine().settings().setInt(MusicManager::kMusicSetting, on ? 0 : 1);
    engine().log().warning(
        "MusicSwitch: no MusicManager is running; the switch is stored for "
        "the next start");
  } else {
    music->enabled(!music->isEnabled());
  }
  refresh();
}

void MusicSwitch::refresh() {
  MusicManager* music = MusicManager::instance.get();
  // A manager whose AudioSource is missing counts as off, whatever the setting holds.
  const bool on =
      music ? music->isEnabled() : engine().settings().getInt(MusicManager::kMusicSetting, 1) == 1;
  engine::UiLabel* l = label.get();
  if (!l) return;
  const std::string& key = on ? onKey : offKey;
  // An empty key chooses the written text without a warning.
  if (!key.empty()) {
    if (auto* text = l->getComponent<MultilanguageText>()) {
      text->setNameID(key);
      return;
    }
    engine().log().warning("MusicSwitch on \"" + object().path() + "\": the label has no " +
                           "MultilanguageText to show \"" + key + "\" with; it shows " +
                           "the written text");
  }
  l->setText(on ? onText : offText);
}

}  // namespace game
