#pragma once

#include "engine/core/component.h"
#include "engine/core/math/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class RectTransform;

/// Base of what a canvas draws (images, labels, and other rooms' UI visuals). It draws
/// over its RectTransform, in screen pixels, while active and enabled under a canvas, and
/// takes part in UI hit tests when raycastTarget is set.
class UiGraphic : public Component {
 public:
  bool raycastTarget = true;

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  /// A tint over the colour that controls (a pressed button) set; not saved in scenes.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  /// Adds this graphic's quads in screen pixels.
  virtual void collect(DrawList& list, const DrawSortKey& key) = 0;

 protected:
  void onCreate() override;

 private:
  friend struct UiTypeRegistration;
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace engine
