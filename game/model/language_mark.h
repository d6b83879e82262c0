#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace game {

/// Marks a language button while its language is the chosen one: the button takes
/// `chosenColor` and its `mark` (a check) shows; otherwise it has `otherColor` and no mark.
/// It follows the language manager every frame, so a choice made anywhere shows at once.
class LanguageMark : public engine::Component {
 public:
  /// The language index the button chooses.
  int language = 0;
  engine::Handle<engine::UiImage> image;
  engine::Handle<engine::SceneObject> mark;
  engine::Color chosenColor{1.0f, 0.54f, 0.24f, 1.0f};
  engine::Color otherColor{0.31f, 0.64f, 0.97f, 1.0f};

  bool marked() const { return shown_ == 1; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void show(bool chosen);
  /// -1 until first shown, then 0 or 1.
  int shown_ = -1;
};

}  // namespace game
