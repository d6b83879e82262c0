#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace game {

class ChangeScene;

/// A splash screen: 0.5 s after its first frame asks its sibling ChangeScene to load, then
/// raises onHide. The scene's clip fades the logo and the images below it through fade.
class LoadScreen : public engine::Component {
 public:
  engine::SceneEvent onHide;

  void fade(float alpha);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Routine hide();

  engine::Color logoColor;
  engine::Handle<engine::UiImage> image;
  std::vector<engine::Handle<engine::UiImage>> imageChilds;
  engine::Color childColor;
  engine::Handle<ChangeScene> changeScene;
};

}  // namespace game
