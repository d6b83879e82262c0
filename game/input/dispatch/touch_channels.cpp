/*
 * Turns one touch and its phase into calls: signals first, then the single callbacks, each of
 * which runs under a guard that gets the log and a label. Moved and Stationary also raise the
 * pressed event, so a finger that stays down reports pressed in either phase. Nothing is kept
 * between calls.
 */
#include "game/input/dispatch/touch_channels.h"

#include "engine/core/report_error.h"

namespace game {
namespace {
void call(engine::Log& log, const TouchEventCallback& fn, const char* what, int f, engine::Vec2 p) {
  // An empty std::function throws when called, so a callback nobody set is skipped before the
  // guard is entered.
  if (fn) engine::guardedCall(log, what, [&] { fn(f, p); });
}
}  // namespace

void TouchChannels::handleTouch(engine::Log& log, int f, engine::Vec2 p, engine::TouchPhase phase) {
  using engine::TouchPhase;
  switch (phase) {
    case TouchPhase::Began:
      touchBegan.emit(log, "touch began listener", f, p);
      call(log, touchBeganCallback, "touch began callback", f, p);
      break;
    case TouchPhase::Moved:
      touchPressed.emit(log, "touch pressed listener", f, p);
      touchMoved.emit(log, "touch moved listener", f, p);
      call(log, touchMovedCallback, "touch moved callback", f, p);
      call(log, touchPressedCallback, "touch pressed callback", f, p);
      break;
    case TouchPhase::Stationary:
      touchPressed.emit(log, "touch pressed listener", f, p);
      touchStationary.emit(log, "touch stationary listener", f, p);
      call(log, touchStationaryCallback, "touch stationary callback", f, p);
      call(log, touchPressedCallback, "touch pressed callback", f, p);
      break;
    case TouchPhase::Ended:
      touchEnded.emit(log, "touch ended listener", f, p);
      call(log, touchEndedCallback, "touch ended callback", f, p);
      break;
    case TouchPhase::Canceled:
      break;
  }
}

}  // namespace game
