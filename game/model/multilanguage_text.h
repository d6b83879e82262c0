#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TextLabel;
class TypeRegistry;
class UiLabel;
}  // namespace engine

namespace game {

/// Shows the text of key nameID, in the current language, on its object's label (the UI
/// label, else the world label), and follows every language change until destroyed.
class MultilanguageText : public engine::Component {
 public:
  std::string nameID;

  /// Sets the label's text with every backslash-n pair turned into a line break.
  void updateText(std::string text);
  /// Shows the text of another key, now if the language manager is up, and through every
  /// later language change.
  void setNameID(std::string key);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Handle<engine::UiLabel> uiText;
  engine::Handle<engine::TextLabel> worldText;
};

}  // namespace game
