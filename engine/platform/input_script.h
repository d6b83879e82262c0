#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/vec2.h"

namespace engine {

class Log;

enum class InputActionKind { Tap, Down, Move, Up, Click, Hold, Background, Screen };

/// One line of an input script.
struct InputAction {
  double atSeconds = 0;
  InputActionKind kind = InputActionKind::Tap;
  /// Screen pixels as written: origin at the top-left, as in a screenshot.
  Vec2 pixels{};
  std::int32_t finger = 0;
  /// For click and hold: the object path from a root of the loaded scenes.
  std::string path;
  /// For hold: how long the press lasts; for background: how long the app stays away.
  double holdSeconds = 0;
  /// For screen: the new size in pixels.
  int width = 0;
  int height = 0;
  /// 1-based line in the script, for messages.
  int line = 0;
};

/// A replayable list of input actions, one a line, '#' starting a comment:
///   T tap X Y                 press and release at pixel (X, Y), origin top-left
///   T down|move|up X Y [F]    a touch of finger F (0 unless given)
///   T click PATH              press and release at the centre of the object at PATH
///   T hold PATH SECONDS       press there, release SECONDS later
///   T background SECONDS      the app goes to the background, back SECONDS later (the game
///                             clock stands still meanwhile: the next line's T is game time)
///   T screen W H              the screen becomes W x H pixels, as a resized window or a
///                             turned phone would make it
/// T is game time in seconds. PATH runs to the end of the line (names may hold spaces).
struct InputScript {
  std::string sourceName;
  /// In time order; actions at the same time keep their line order.
  std::vector<InputAction> actions;

  /// Parses text; each bad line is skipped with one error naming sourceName, the line
  /// number and the expected form.
  static InputScript parse(std::string_view text, std::string sourceName, Log& log);
};

}  // namespace engine
