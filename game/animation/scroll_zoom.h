#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"

namespace engine {
class RectTransform;
class ScrollView;
class TypeRegistry;
}  // namespace engine

namespace game {

class TouchHandler;

/// A UI scroll view whose item nearest the view's centre is enlarged while a finger moves
/// and, once the finger lifts, slid to the centre. It hears touches through the TouchHandler
/// on its own object (any touch on the screen counts).
class ScrollZoom : public engine::Component {
 public:
  enum class ScrollType { X = 0, Y = 1, ANY = 2 };

  ScrollType scrollType = ScrollType::X;
  /// Scale factor of the enlarged item.
  float zoomSize = 0;
  /// Seconds of each scale tween.
  float zoomTime = 0;

  /// Slides the item to the centre and enlarges it.
  void forceToCenterOnItem(engine::SceneObject& item);
  /// The content child nearest the view's centre, or null when the content is empty.
  engine::SceneObject* closestItem() const;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;

 private:
  engine::Vec3 referencePoint() const;
  void centerOn(const engine::SceneObject& item);
  void zoomOn(const engine::SceneObject& item, float factor);
  void touchMoved();
  void touchEnded();

  float animTime = 0.15f;
  engine::Handle<engine::ScrollView> scrollRect;
  engine::Handle<engine::RectTransform> maskTransform;
  engine::Handle<engine::RectTransform> content;
  engine::Handle<TouchHandler> touchHandler;
  std::vector<engine::Vec3> panelSizes;
};

}  // namespace game
