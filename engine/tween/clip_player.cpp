/*
 * Plays a clip against the engine's game time. play records the start of the pass and sorts the
 * events, then advance, run at once and again on each update, finishes any elapsed loops, writes
 * the curves and fires the events that are due. Position is derived from the clock minus
 * passStart_ rather than summed from frame steps. Events can call back into the player, so its
 * state is checked again after them.
 */
#include "engine/tween/clip_player.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// The same tolerance as timed sequences: a time reached within it counts as reached.
constexpr double kTimeTolerance = 1e-6;

// Changes one element by reading the whole vector, replacing that element and writing it back, so
// separate curves for x and y keep each other's values. Any index above 1 addresses z.
void setTransformElement(Transform& t, const std::string& field, int index, float value) {
  auto set = [index, value](Vec3 v) {
    (index == 0 ? v.x : index == 1 ? v.y : v.z) = value;
    return v;
  };
  if (field == "position") {
    t.setLocalPosition(set(t.localPosition()));
  } else if (field == "rotation") {
    t.setLocalEulerAngles(set(t.localEulerAngles()));
  } else if (field == "scale") {
    t.setLocalScale(set(t.localScale()));
  }
}

}  // namespace

void ClipPlayer::onStart() {
  if (playOnStart) play();
}

void ClipPlayer::play() {
  playing_ = true;
  passStart_ = engine().time().time();
  // Sorts indices rather than the events, which stay in file order. Times 2, 0, 2 give the order
  // 1, 0, 2. The indices are built only here, so clip.events must not shrink during playback.
  eventOrder_.resize(clip.events.size());
  std::iota(eventOrder_.begin(), eventOrder_.end(), std::size_t{0});
  std::stable_sort(eventOrder_.begin(), eventOrder_.end(), [this](std::size_t a, std::size_t b) {
    return clip.events[a].time < clip.events[b].time;
  });
  nextEvent_ = 0;
  // Runs last because it may fire events at time 0, which needs the order and nextEvent_ to be
  // ready.
  advance();
}

void ClipPlayer::stop() {
  playing_ = false;
}

// Also 0 after playback has stopped. The result is not capped at the clip's length.
float ClipPlayer::clipTime() const {
  if (!playing_) return 0;
  return static_cast<float>(engine().time().time() - passStart_);
}

void ClipPlayer::onUpdate() {
  if (playing_) advance();
}

void ClipPlayer::advance() {
  double elapsed = engine().time().time() - passStart_;
  // A looping clip may finish several passes in one long frame; each fires its events.
  while (clip.loop && clip.length > 0 && elapsed + kTimeTolerance >= clip.length) {
    // With length 2 and 5 seconds elapsed, this loop fires the events of two passes and leaves 1
    // second for the current one. Moving passStart_ by the length, not to the current time, keeps
    // that remainder. Curves are not sampled for the finished passes.
    fireEventsUpTo(clip.length);
    if (!playing_ || isDoomed()) return;
    passStart_ += clip.length;
    elapsed -= clip.length;
    nextEvent_ = 0;
  }
  const float t = static_cast<float>(std::min<double>(elapsed, clip.length));
  // Curves go first, so an event's operation sees the values of this frame.
  applyCurves(t);
  fireEventsUpTo(static_cast<float>(elapsed));
  // A clip with events later than its length plays on, holding its final values, until the last
  // one has fired.
  if (!clip.loop && elapsed + kTimeTolerance >= clip.length && nextEvent_ >= eventOrder_.size())
    playing_ = false;
}

void ClipPlayer::applyCurves(float seconds) {
  const TypeRegistry& types = engine().types();
  for (const ClipCurve& c : clip.curves) {
    SceneObject* o = c.object.get();
    if (!o) continue;
    const float v = c.sample(seconds);
    if (c.component.get() == nullptr) {
      setTransformElement(o->transform(), c.field, c.index, v);
      continue;
    }
    Component& comp = *c.component.get();
    const TypeInfo* type = types.typeOf(comp);
    const FieldInfo* f = type ? type->findField(c.field) : nullptr;
    if (f && f->setFloat) f->setFloat(comp, c.index, v);
  }
}

void ClipPlayer::fireEventsUpTo(float seconds) {
  // An event may stop this player, replay it or destroy it: check after each one.
  while (playing_ && !isDoomed() && nextEvent_ < eventOrder_.size()) {
    const ClipEvent& e = clip.events[eventOrder_[nextEvent_]];
    if (e.time > seconds + kTimeTolerance) break;
    // Moved on before the call, because the operation may replay the clip and reset nextEvent_ to
    // 0; an increment afterwards would skip an event.
    ++nextEvent_;
    e.call.invoke(engine());
  }
}

void ClipPlayer::registerType(TypeRegistry& types) {
  types.add<ClipPlayer>("ClipPlayer")
      .field("clip", &ClipPlayer::clip)
      .field("playOnStart", &ClipPlayer::playOnStart)
      .operation("play", &ClipPlayer::play)
      .operation("stop", &ClipPlayer::stop);
}

}  // namespace engine
