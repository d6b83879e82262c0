#pragma once

#include <string>

#include "engine/core/math/color.h"

namespace engine {

class Engine;

/// The picture a landscape game shows on a portrait screen: a device, drawn upright, that
/// turns on its side under a curved arrow, over a plain background. No words: whoever holds
/// the device sees what to do.
struct PortraitGuardDesc {
  /// Sprite resource paths of the device (drawn upright) and of the arrow above it.
  std::string device;
  std::string arrow;
  Color background = {0.36f, 0.62f, 0.93f, 1};
  /// One turn: upright, turning, on its side, back upright.
  double loopSeconds = 2.4;
};

/// While the screen is taller than wide, the game pauses on screen (AppLifecycle's
/// PauseCause::Portrait: its clock, routines, tweens and sound stand still) and the picture
/// covers the whole screen, moving on the clock; turned back, the game goes on where it
/// stood. The screen is checked in each frame's Input phase, after the window's events.
/// Missing sprites are logged once and the plain background is shown. Main thread only.
void installPortraitGuard(Engine& engine, PortraitGuardDesc desc);

/// The device's turn at `seconds` into its loop, in degrees (0 upright, 90 on its side,
/// anticlockwise), eased in and out.
float portraitGuardTurnDegrees(double seconds, double loopSeconds);

}  // namespace engine
