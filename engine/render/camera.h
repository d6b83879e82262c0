#pragma once

#include "engine/core/component.h"
#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec3.h"
#include "engine/core/signal.h"
#include "engine/render/layer_mask.h"

namespace engine {

class RenderService;

enum class ClearMode { SolidColor, Nothing };

/// An orthographic 2D camera looking down +z from its object's position. Enabled cameras
/// draw in ascending depth order into their viewport rectangle of the screen.
class Camera : public Component {
 public:
  /// Half the height of the visible world, in world units.
  float orthographicSize = 5;
  /// Fractions of the screen, origin bottom-left.
  Rect viewport = {0, 0, 1, 1};
  /// Lower draws first; any int, INT_MIN included.
  int depth = 0;
  ClearMode clearFlags = ClearMode::SolidColor;
  Color backgroundColor = Color::black();
  /// Renderers whose cullingLayer is not in the mask are not drawn; empty draws nothing.
  LayerMask cullingMask = LayerMask::everything();

  /// The viewport in screen pixels (origin bottom-left), from the Screen service (or the
  /// headless default size when none is installed).
  Rect pixelRect() const;
  /// Width over height of pixelRect.
  float aspect() const;
  /// The world rectangle this camera shows.
  Rect worldRect() const;

  /// Screen pixels (origin bottom-left) to the world: x and y as the camera maps them, z
  /// is the camera's z plus the point's z (its distance in front of the camera).
  Vec3 screenToWorldPoint(Vec3 screenPixels) const;
  /// World to screen pixels; z is the distance in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// Screen pixels to viewport fractions and back.
  Vec3 screenToViewportPoint(Vec3 screenPixels) const;
  Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;

  /// Fired just before this camera clears and draws, every frame it draws. Subscribers
  /// may change this or any camera; changes to this camera apply to this draw.
  Signal<Camera&>& beforeDraw() { return beforeDraw_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class RenderService;
  RenderService* service_ = nullptr;
  Signal<Camera&> beforeDraw_;
};

}  // namespace engine
