/*
 * Plays a script by moving a cursor through its actions and handing each one that is due to the
 * injector, the lifecycle or the screen. Clicks and holds first turn an object path into a point.
 * A hold also queues its release in a time-ordered map, which the same update drains after the
 * actions. The cursor stops at the first action not yet due, so actions fire in list order.
 */
#include "engine/platform/input_script_player.h"

#include <algorithm>

#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/platform/input_injector.h"

namespace engine {

void InputScriptPlayer::play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  releases_.clear();
}

// Flips y, since script pixels count down from the top edge: on a screen 720 high, (100, 20)
// becomes (100, 700). The height is read at each call, so an earlier Screen action affects later
// positions.
Vec2 InputScriptPlayer::fromTopLeft(Vec2 pixels) const {
  const float height = static_cast<float>(engine_.screen().height());
  return {pixels.x, height - pixels.y};
}

std::optional<Vec2> InputScriptPlayer::resolve(const InputAction& action) {
  const std::string where =
      "input script \"" + script_.sourceName + "\" line " + std::to_string(action.line) + ": ";
  SceneObject* object = engine_.findByPath(action.path);
  if (!object) {
    engine_.log().error(where + "no object at path \"" + action.path +
                        "\" (a path runs from a root of the loaded scenes, e.g. "
                        "Canvas/Panel/Button); the action is skipped");
    return std::nullopt;
  }
  // This text is the reason logged when no finder is set; a finder that fails puts its own in
  // place.
  std::string why = "no click-point finder is set (the runner's installRooms sets one)";
  auto point = clickPointOf_ ? clickPointOf_(*object, why) : std::nullopt;
  if (!point) {
    engine_.log().error(where + "cannot click \"" + action.path + "\": " + why +
                        "; the action is skipped");
    return std::nullopt;
  }
  if (!object->activeInHierarchy()) {
    engine_.log().warning(where + "\"" + action.path + "\" is inactive; pressing where it is");
  }
  return point;
}

void InputScriptPlayer::fire(const InputAction& action) {
  switch (action.kind) {
    case InputActionKind::Tap:
      injector_.tap(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Down:
      injector_.press(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Move:
      injector_.move(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Up:
      injector_.release(fromTopLeft(action.pixels), action.finger);
      return;
    case InputActionKind::Click:
      if (auto p = resolve(action)) injector_.tap(*p, action.finger);
      return;
    case InputActionKind::Background:
      engine_.lifecycle().holdFor(ticksFromSeconds(action.holdSeconds));
      return;
    case InputActionKind::Screen:
      engine_.screen().setSize(action.width, action.height);
      return;
    case InputActionKind::Hold:
      if (auto p = resolve(action)) {
        injector_.press(*p, action.finger);
        // Counted from the scripted time, not the frame that fired it: a hold at 2.0 s for 0.5 s
        // is due for release at 2.5 s even if its press came late. The point is stored, so the
        // release lands where the press did even if the object has moved.
        releases_.emplace(action.atSeconds + action.holdSeconds, Release{action.finger, *p});
      }
      return;
  }
}

void InputScriptPlayer::update() {
  const Ticks now = engine_.time().ticks();
  // A loop, because one long frame can make several actions due at once.
  while (next_ < script_.actions.size() &&
         ticksFromSeconds(script_.actions[next_].atSeconds) <= now) {
    fire(script_.actions[next_++]);
  }
  // Releases in time order; a release due now goes after the presses of this frame.
  while (!releases_.empty() && ticksFromSeconds(releases_.begin()->first) <= now) {
    injector_.release(releases_.begin()->second.pixels, releases_.begin()->second.finger);
    releases_.erase(releases_.begin());
  }
}

}  // namespace engine
