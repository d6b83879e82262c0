/*
 * Runs tweens and sequences out of a pool of slots, where a slot's index also names its Extras.
 * The making calls store a reader, a sink and an end value; the target is first read when capture
 * runs, at the first step after the delay. update drops slots whose target is gone and sends the
 * others to stepTween or to stepSequence, which feeds time to its children, until finish marks
 * them done. Getters, setters and callbacks may kill or restart the tween that runs them, so the
 * stepping code compares generation (released meanwhile) and epoch (rewound meanwhile) before it
 * goes on.
 */
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_pool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/math/math_utils.h"
#include "engine/core/math/quaternion.h"
#include "engine/core/report_error.h"

namespace engine {
namespace {

// Ticks a duration or delay given in seconds; anything not finite and positive is none.
Ticks span(float s) {
  // NaN and infinity have no tick count, so they are turned away before the conversion. A result
  // of 0 makes the tween land on its end at its first step.
  return std::isfinite(s) && s > 0 ? ticksFromSeconds(s) : 0;
}

// Returns a reference so that callers can read or replace one axis in place; a value other than 0
// or 1 selects z.
float& component(Vec3& v, std::uint8_t axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

// Game code runs inside a scope; slots released meanwhile are freed when the outermost
// scope ends, so a callback never outlives the storage it is running from.
class TweenEngine::Scope {
 public:
  // Scopes nest: a kill from a callback inside update raises the depth to 2, and falling back to 1
  // frees nothing yet.
  explicit Scope(TweenEngine& engine) : engine_(engine) { ++engine_.depth_; }
  ~Scope() {
    if (--engine_.depth_ == 0) engine_.flushDying();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  TweenEngine& engine_;
};

TweenEngine::TweenEngine(Log& log, const Time& time) : log_(log), time_(time) {
  static_assert(sizeof(Slot) == 128, "a step reads two cache lines");
}
// Defined here because destroying the unique_ptr<Chunk> members needs the complete Chunk type,
// which the header only declares.
TweenEngine::~TweenEngine() = default;

void TweenEngine::setDefaultEase(Ease ease) {
  // writeAt falls back on this value for tweens without an ease of their own, so it must be a real
  // ease itself.
  defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease;
}

// The kind records which type the object pointer had when it became void*, because isGone casts it
// back to exactly that type. Targets of kind Other are watched through their life token alone.
TweenEngine::TargetInfo TweenEngine::targetOf(const EngineObject& target) {
  TargetInfo info{target.lifeToken(), TargetKind::Other, &target, &target};
  if (const auto* c = dynamic_cast<const Component*>(&target)) {
    info.kind = TargetKind::Component;
    // Stored from the Component pointer, not from &target: the two addresses may differ, and the
    // cast in isGone relies on this one. The key stays &target, which is what kill compares.
    info.object = c;
  } else if (const auto* o = dynamic_cast<const SceneObject*>(&target)) {
    info.kind = TargetKind::Object;
    info.object = o;
  }
  return info;
}

// A transform borrows the life of its scene object but keeps its own address as key, so killing by
// transform leaves alone the tweens made on the object or its components.
TweenEngine::TargetInfo TweenEngine::targetOf(Transform& target) {
  const SceneObject& owner = target.object();
  return {owner.lifeToken(), TargetKind::Object, &owner, &target};
}

// ---- Making tweens ----------------------------------------------------------------------

std::uint32_t TweenEngine::acquire(SlotKind kind) {
  std::uint32_t i = 0;
  // Released slots are reused first; used_ grows only when none is free, so it is also the highest
  // index ever handed out plus one.
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    // With 256 slots used and one chunk, the next tween adds a second chunk. Chunks are held by
    // pointer, so growing the list moves no slot and references held across game code stay valid.
    if (used_ == chunks_.size() * kChunkSize) {
      chunks_.push_back(std::make_unique<Chunk>());
      // Sized for every slot, so releasing never grows them.
      free_.reserve(chunks_.size() * kChunkSize);
      dying_.reserve(chunks_.size() * kChunkSize);
    }
    i = used_++;
  }
  Slot& s = slot(i);
  s.state = SlotState::Active;
  s.kind = kind;
  // A reused slot can lie below the count a pass started with, so only the serial tells that its
  // tween was made during the pass.
  s.serial = serial_++;
  extras(i).madeAt = time_.ticks();
  ++active_;
  return i;
}

Tween TweenEngine::create(const TargetInfo& target, Reader reader, Sink sink, int channels,
                          const float* to, float durationSeconds) {
  // The target is not touched here. Only the first channels entries are copied, and channels may
  // be at most 4, the size of the value buffers used while stepping.
  const std::uint32_t i = acquire(SlotKind::Tween);
  Slot& s = slot(i);
  s.targetKind = target.kind;
  s.targetObject = target.object;
  s.life = target.life;
  s.sink = std::move(sink);
  s.channels = static_cast<std::uint8_t>(channels);
  s.duration = span(durationSeconds);
  Extras& x = extras(i);
  x.reader = std::move(reader);
  x.key = target.key;
  std::copy(to, to + channels, x.to.begin());
  // The handle pairs the index with the current generation, so it stops matching as soon as the
  // slot is released.
  return Tween(*this, {i, x.generation});
}

namespace {

void store(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

Vec3 load(const float* v) {
  return {v[0], v[1], v[2]};
}

}  // namespace

Tween TweenEngine::moveTo(Transform& target, Vec3 worldPosition, float durationSeconds) {
  const float to[3] = {worldPosition.x, worldPosition.y, worldPosition.z};
  // The lambdas keep a bare pointer; a pass checks the life token from targetOf before it steps
  // the slot, so a destroyed target ends the tween first.
  Transform* t = &target;
  return create(
      targetOf(target), [t](float* out) { store(t->position(), out); },
      [t](const float* v) { t->setPosition(load(v)); }, 3, to, durationSeconds);
}

Tween TweenEngine::moveLocalTo(Transform& target, Vec3 localPosition, float durationSeconds) {
  const float to[3] = {localPosition.x, localPosition.y, localPosition.z};
  Transform* t = &target;
  return create(
      targetOf(target), [t](float* out) { store(t->localPosition(), out); },
      [t](const float* v) { t->setLocalPosition(load(v)); }, 3, to, durationSeconds);
}

Tween TweenEngine::moveAxisTo(Transform& target, Axis axis, float world, float durationSeconds) {
  Transform* t = &target;
  const auto a = static_cast<std::uint8_t>(axis);
  return create(
      targetOf(target),
      [t, a](float* out) {
        Vec3 p = t->position();
        out[0] = component(p, a);
      },
      [t, a](const float* v) {
        // The position is read afresh at each write, so an x tween and a y tween on one transform
        // combine instead of overwriting each other's axis.
        Vec3 p = t->position();
        component(p, a) = v[0];
        t->setPosition(p);
      },
      1, &world, durationSeconds);
}

Tween TweenEngine::moveLocalAxisTo(Transform& target, Axis axis, float local,
                                   float durationSeconds) {
  Transform* t = &target;
  const auto a = static_cast<std::uint8_t>(axis);
  return create(
      targetOf(target),
      [t, a](float* out) {
        Vec3 p = t->localPosition();
        out[0] = component(p, a);
      },
      [t, a](const float* v) {
        // Reads before writing for the same reason as the world version: the two other axes keep
        // whatever they hold now.
        Vec3 p = t->localPosition();
        component(p, a) = v[0];
        t->setLocalPosition(p);
      },
      1, &local, durationSeconds);
}

Tween TweenEngine::rotateTo(Transform& target, Vec3 eulerDegrees, float durationSeconds,
                            RotateMode mode) {
  const float to[3] = {eulerDegrees.x, eulerDegrees.y, eulerDegrees.z};
  Transform* t = &target;
  Reader read = [t](float* out) { store(t->eulerAngles(), out); };
  Sink write = [t](const float* v) { t->setEulerAngles(load(v)); };
  // Axis-add rotations start from nothing turned and turn by what is still missing.
  if (mode == RotateMode::WorldAxisAdd) {
    read = [](float* out) { store(Vec3::zero(), out); };
    // applied is the amount turned so far, and each write turns by the difference. For 90 degrees,
    // a value of 45 turns by 45 and a following 67.5 turns by 22.5, so rotation from elsewhere is
    // kept. On a restart the value 0 is written, which turns by minus the applied amount.
    write = [t, applied = Vec3::zero()](const float* v) mutable {
      t->setRotation(Quaternion::fromEuler(load(v) - applied) * t->rotation());
      applied = load(v);
    };
  } else if (mode == RotateMode::LocalAxisAdd) {
    read = [](float* out) { store(Vec3::zero(), out); };
    write = [t, applied = Vec3::zero()](const float* v) mutable {
      // Multiplying on the right turns about the object's own axes; the world version multiplies
      // on the left.
      t->setLocalRotation(t->localRotation() * Quaternion::fromEuler(load(v) - applied));
      applied = load(v);
    };
  }
  Tween tween = create(targetOf(target), std::move(read), std::move(write), 3, to, durationSeconds);
  // Set after create, which knows nothing of rotations. This is early enough because capture reads
  // both fields only at the first step.
  Extras& x = extras(tween.handle().index);
  x.rotation = true;
  x.rotateMode = mode;
  return tween;
}

Tween TweenEngine::rotateLocalTo(Transform& target, Vec3 eulerDegrees, float durationSeconds,
                                 RotateMode mode) {
  // The axis-add modes turn about the same axes whichever call made them, so one implementation
  // serves both.
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    return rotateTo(target, eulerDegrees, durationSeconds, mode);
  }
  const float to[3] = {eulerDegrees.x, eulerDegrees.y, eulerDegrees.z};
  Transform* t = &target;
  Tween tween = create(
      targetOf(target), [t](float* out) { store(t->localEulerAngles(), out); },
      [t](const float* v) { t->setLocalEulerAngles(load(v)); }, 3, to, durationSeconds);
  Extras& x = extras(tween.handle().index);
  // Without this mark capture would take the plain difference of the angles, and Fast would not go
  // the short way round.
  x.rotation = true;
  x.rotateMode = mode;
  return tween;
}

Tween TweenEngine::scaleTo(Transform& target, Vec3 localScale, float durationSeconds) {
  const float to[3] = {localScale.x, localScale.y, localScale.z};
  Transform* t = &target;
  return create(
      targetOf(target), [t](float* out) { store(t->localScale(), out); },
      [t](const float* v) { t->setLocalScale(load(v)); }, 3, to, durationSeconds);
}

Sequence TweenEngine::sequence() {
  // A sequence is given no target of its own; stepSequence checks the targets of its children as
  // it reaches them.
  const std::uint32_t i = acquire(SlotKind::Sequence);
  return Sequence(*this, {i, extras(i).generation});
}

// ---- Lookup and lifetime ----------------------------------------------------------------

TweenEngine::Slot* TweenEngine::find(TweenHandle h) {
  return const_cast<Slot*>(std::as_const(*this).find(h));
}

const TweenEngine::Slot* TweenEngine::find(TweenHandle h) const {
  // A handle to a released slot fails on its generation, even when the slot already holds another
  // tween.
  if (h.isNull() || !alive(h.index, h.generation)) return nullptr;
  return &slot(h.index);
}

bool TweenEngine::alive(std::uint32_t i, std::uint32_t generation) const {
  // An index past used_ may lie in a chunk that does not exist, so this test comes before any slot
  // access.
  if (i >= used_) return false;
  return extras(i).generation == generation && isLive(slot(i));
}

inline bool TweenEngine::isGone(const std::weak_ptr<const void>& life, TargetKind kind,
                                const void* object) {
  // Without a target, as for tweenFloat with a null owner, nothing can be gone and the tween runs
  // until it ends or is killed.
  if (kind == TargetKind::None) return false;
  if (life.expired()) return true;
  // The token is alive, so the object is too; doomed ones stop at once, as steps do.
  if (kind == TargetKind::Object) return static_cast<const SceneObject*>(object)->isDoomed();
  if (kind == TargetKind::Component) return static_cast<const Component*>(object)->isDoomed();
  return false;
}

inline bool TweenEngine::targetGone(const Slot& s, const Extras& x) {
  if (isGone(s.life, s.targetKind, s.targetObject)) return true;
  // A link is a second object whose end also ends the tween. The flag sits in the slot, so the
  // link fields are read only for linked tweens.
  return s.linked && isGone(x.link, x.linkKind, x.linkObject);
}

bool TweenEngine::targetGone(std::uint32_t i) const {
  return targetGone(slot(i), extras(i));
}

// Releasing twice is harmless: the second call finds the slot Dying and returns. The new
// generation makes existing handles stale at once, while the storage may live on until the
// outermost scope ends.
void TweenEngine::release(std::uint32_t i) {
  Slot& s = slot(i);
  if (s.state != SlotState::Active && s.state != SlotState::Done) return;
  s.state = SlotState::Dying;
  Extras& x = extras(i);
  // Wraps from UINT32_MAX to 1, so a release never produces generation 0.
  x.generation = x.generation == UINT32_MAX ? 1 : x.generation + 1;
  --active_;
  if (s.kind == SlotKind::Sequence) {
    // A sequence owns its children, and nested sequences release theirs in turn. Children that are
    // already gone fail the alive test.
    for (const Step& step : x.steps) {
      if (step.kind == StepKind::Tween && alive(step.child.index, step.child.generation)) {
        release(step.child.index);
      }
    }
  }
  if (depth_ > 0) {
    dying_.push_back(i);
  } else {
    resetSlot(i);
  }
}

void TweenEngine::resetSlot(std::uint32_t i) {
  Extras& x = extras(i);
  // The generation outlives the reset; starting it over would let old handles match a later tween
  // in this slot. The assignments below destroy the stored callables, which is why none of them
  // may still be running.
  const std::uint32_t generation = x.generation;
  slot(i) = Slot{};
  x = Extras{};
  x.generation = generation;
  free_.push_back(i);
}

void TweenEngine::flushDying() {
  for (const std::uint32_t i : dying_) resetSlot(i);
  dying_.clear();
}

// ---- Callbacks --------------------------------------------------------------------------

void TweenEngine::reportError(std::uint32_t i, const char* what, std::string_view message) {
  // Gives for example: tween "fade" onUpdate, or just: tween onUpdate when no id is set.
  std::string where = "tween";
  const std::string& id = extras(i).id;
  if (!id.empty()) where += " \"" + id + "\"";
  where += ' ';
  where += what;
  reportStepError(log_, where, message);
}

template <class Fn>
bool TweenEngine::guarded(std::uint32_t i, const char* what, Fn&& fn) {
  // Exceptions stop here, so one failing callback cannot cut short the pass over the other tweens.
  // False means that fn threw; the caller decides what that costs the tween.
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    reportError(i, what, e.what());
  } catch (...) {
    reportError(i, what, "unknown exception");
  }
  return false;
}

// True means the caller may carry on with the same run: the tween is alive and was not rewound by
// the callback. A callback that is not set counts as true.
bool TweenEngine::invoke(std::uint32_t i, Callback which) {
  if (!isLive(slot(i))) return false;
  Extras& x = extras(i);
  const std::uint32_t generation = x.generation;
  const std::uint32_t epoch = x.epoch;
  std::function<void()>& stored = which == Callback::Complete       ? x.onComplete
                                  : which == Callback::StepComplete ? x.onStepComplete
                                                                    : x.onUpdate;
  if (!stored) return true;
  // Moved out while it runs: the callback may set a new one on its own tween.
  std::function<void()> fn = std::move(stored);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
  // test after the call relies on that to see whether a new callback was set.
  stored = nullptr;
  const char* what = which == Callback::Complete       ? "onComplete"
                     : which == Callback::StepComplete ? "onStepComplete"
                                                       : "onUpdate";
  // The result is ignored on purpose: a callback that throws is reported, then kept and called
  // again next time.
  guarded(i, what, fn);
  if (!alive(i, generation)) return false;
  if (!stored) stored = std::move(fn);
  return x.epoch == epoch;
}

bool TweenEngine::invokeStep(std::uint32_t sequence, std::size_t step) {
  Extras& x = extras(sequence);
  const std::uint32_t generation = x.generation;
  const std::uint32_t epoch = x.epoch;
  // Moved out for the call and put back afterwards, so the step can play again after a restart.
  std::function<void()> fn = std::move(x.steps[step].callback);
  guarded(sequence, "sequence callback", fn);
  if (!alive(sequence, generation)) return false;
  x.steps[step].callback = std::move(fn);
  return x.epoch == epoch;
}

// ---- Stepping ---------------------------------------------------------------------------

void TweenEngine::update(Ticks now) {
  if (updating_) return;  // a callback stepping the engine again would re-enter the pass
  updating_ = true;
  {
    Scope scope(*this);
    const Ticks since = lastPass_;
    // A clock that goes back counts as standing still: after a pass at 100, an update to 90 steps
    // by 0 and lastPass_ stays 100.
    const Ticks dt = std::max<Ticks>(0, now - since);
    lastPass_ = std::max(now, since);
    // Slots handed out during the pass lie beyond this count or are newer than `newest`.
    const std::uint32_t newest = serial_;
    const std::uint32_t count = used_;
    for (std::uint32_t base = 0; base < count; base += kChunkSize) {
      Chunk& chunk = *chunks_[base / kChunkSize];
      const std::uint32_t inChunk = std::min(kChunkSize, count - base);
      for (std::uint32_t j = 0; j < inChunk; ++j) {
        Slot& s = chunk.slots[j];
        // Children are skipped because their sequence steps them; stepping them here too would run
        // them at double speed.
        if (!isLive(s) || s.nested || madeSince(s, newest)) continue;
        const std::uint32_t i = base + j;
        // Kept, completed tweens are not stepped but still die with their targets.
        if (targetGone(s, chunk.extras[j])) {
          release(i);
          continue;
        }
        if (s.state != SlotState::Active || s.paused) continue;
        // Most steps: a running tween inside a loop.
        if (s.kind == SlotKind::Tween && s.started && !s.waiting && s.elapsed + dt < s.duration) {
          s.elapsed += dt;
          if (writeAt(i, s, s.completedLoops, s.elapsed) && s.hasOnUpdate) {
            invoke(i, Callback::Update);
          }
          continue;
        }
        // A tween made since the last pass runs from the frame it was made in.
        const Ticks madeAt = chunk.extras[j].madeAt;
        // With the last pass at 100, a tween made at 110 and now at 126, it gets 16 ticks rather
        // than 26. One made in this very frame gets 0: it reads its start value and does not move.
        stepSlot(i, madeAt > since ? std::max<Ticks>(0, now - madeAt) : dt);
      }
    }
  }
  // Cleared only after the scope has closed, so the guard still holds while dying slots are being
  // reset.
  updating_ = false;
}

inline void TweenEngine::stepSlot(std::uint32_t i, Ticks dt) {
  if (slot(i).kind == SlotKind::Sequence) {
    stepSequence(i, dt);
  } else {
    stepTween(i, dt);
  }
}

bool TweenEngine::consumeDelay(std::uint32_t i, Ticks& dt) {
  Slot& s = slot(i);
  if (!s.waiting) return true;
  Extras& x = extras(i);
  // Time left over once the delay ends goes back through dt: with a delay of 50, 40 already waited
  // and a step of 16, the tween runs on by 6. False means still waiting.
  x.delayElapsed += dt;
  if (x.delayElapsed < x.delay) return false;
  dt = x.delayElapsed - x.delay;
  x.delayElapsed = x.delay;
  s.waiting = false;
  return true;
}

bool TweenEngine::capture(std::uint32_t i) {
  const std::uint32_t generation = extras(i).generation;
  std::array<float, 4> current{};
  // A getter that throws ends the tween, as there is no start value to go from.
  if (!guarded(i, "getter", [&] { extras(i).reader(current.data()); })) {
    release(i);
    return false;
  }
  // The getter is game code and may have killed its own tween.
  if (!alive(i, generation)) return false;
  Slot& s = slot(i);
  Extras& x = extras(i);
  const bool add = x.rotation && (x.rotateMode == RotateMode::WorldAxisAdd ||
                                  x.rotateMode == RotateMode::LocalAxisAdd);
  for (int c = 0; c < s.channels; ++c) {
    const float to = x.to[c];
    float from = current[c];
    float change = to - from;
    if (add) {
      from = 0;
      change = to;
    } else if (x.rotation && x.rotateMode == RotateMode::Fast) {
      // Same orientation, written so that the way to the target is the short one.
      change = deltaAngle(from, to);
      from = to - change;
    }
    s.from[c] = from;
    s.change[c] = change;
    x.end[c] = to;
  }
  s.started = true;
  return true;
}

// False when the setter threw: the tween is released then. A setter may also kill its own
// tween, so callers check the state before running more game code.
inline bool TweenEngine::writeValues(std::uint32_t i, Slot& s, const float* v) {
  try {
    // The sink runs in place, not moved out as callbacks are, so its slot must not be reset before
    // it returns; the control calls open a Scope for this.
    s.sink(v);
    return true;
  } catch (const std::exception& e) {
    reportError(i, "setter", e.what());
  } catch (...) {
    reportError(i, "setter", "unknown exception");
  }
  release(i);
  return false;
}

inline bool TweenEngine::writeAt(std::uint32_t i, Slot& s, long long loop, Ticks local) {
  const Ease ease = s.ease == 0 ? defaultEase_ : easeOf(s);
  const LoopType loopType = loopTypeOf(s);
  // loop counts from 0, so odd loops are the way back. Time is mirrored rather than the value:
  // with a duration of 100, 30 ticks into loop 1 is eased as if at 70.
  const bool backwards = loopType == LoopType::PingPong && loop % 2 == 1;
  const float d = static_cast<float>(secondsFromTicks(s.duration));
  const float at = static_cast<float>(secondsFromTicks(backwards ? s.duration - local : local));
  float t = evaluateEaseFast(ease, at, d, s.overshoot, s.period);
  // Each finished loop adds one whole change: halfway in value through loop 2, t is 2.5.
  if (loopType == LoopType::Incremental) t += static_cast<float>(loop);
  // Writes the stored end value itself, since from + (to - from) may miss it by a rounding error.
  if (t == 1.0f) return writeValues(i, s, extras(i).end.data());
  // All four lanes: unused ones hold zeros, and a fixed count lets the compiler vectorise.
  std::array<float, 4> v;
  for (int c = 0; c < 4; ++c) v[c] = s.from[c] + s.change[c] * t;
  return writeValues(i, s, v.data());
}

void TweenEngine::stepTween(std::uint32_t i, Ticks dt) {
  Slot& s = slot(i);
  if (s.state != SlotState::Active) return;
  if (s.waiting && !consumeDelay(i, dt)) return;
  // Comes after the delay, so the start value is the one the target has when the motion begins.
  if (!s.started && !capture(i)) return;
  s.elapsed += dt;
  // Also true for a zero duration with dt 0, so such a tween ends at its first step.
  if (s.elapsed >= s.duration) {
    endLoops(i);
    return;
  }
  if (dt == 0) return;  // started this frame: still at its start value
  if (writeAt(i, s, s.completedLoops, s.elapsed) && s.hasOnUpdate) invoke(i, Callback::Update);
}

// Handles a step that reaches or passes the end of a loop. With a duration of 100 and 250 elapsed,
// two loops have ended and the value is written once, at 50 in loop 2. If only two loops were
// asked for, it is written at the full 100 of loop 1 and the tween finishes.
void TweenEngine::endLoops(std::uint32_t i) {
  Slot& s = slot(i);
  const Extras& x = extras(i);
  const std::uint32_t generation = x.generation;
  const std::uint32_t epoch = x.epoch;
  const int loops = x.loops;
  const Ticks d = s.duration;
  const bool finite = loops >= 0;
  // One step may end several loops; each gets its onStepComplete.
  long long reached = s.completedLoops + 1LL;
  // A zero duration cannot be divided by and ends exactly one loop per step, so an endless one
  // does not hang the pass.
  if (d > 0) reached = s.completedLoops + s.elapsed / d;
  const bool finished = finite && reached >= loops;
  long long loop = reached;
  Ticks local = 0;
  if (finished) {
    reached = loops;
    loop = loops - 1;
    local = d;
  } else if (d > 0) {
    s.elapsed %= d;
    local = s.elapsed;
  } else {
    s.elapsed = 0;
  }
  // The setter may have killed the tween, in which case no callback follows.
  if (!writeAt(i, s, loop, local) || !isLive(s)) return;
  if (slot(i).hasOnUpdate && !invoke(i, Callback::Update)) return;
  while (slot(i).completedLoops < reached) {
    // Counted before the call: a callback that restarts the tween resets the count to 0, and
    // adding to it afterwards would spoil the new run.
    ++slot(i).completedLoops;
    if (!invoke(i, Callback::StepComplete)) return;
  }
  // The epoch is compared again because a setter may have restarted the tween, which writeAt does
  // not report.
  if (finished && alive(i, generation) && x.epoch == epoch) finish(i);
}

// Places the steps end to end: a tween of 100, an interval of 50 and another tween start at 0, 100
// and 150. It runs when the sequence starts, so the children's durations, delays and loops count
// as they are then.
void TweenEngine::layout(std::uint32_t i) {
  Extras& x = extras(i);
  Ticks t = 0;
  for (Step& step : x.steps) {
    step.start = t;
    step.fed = 0;
    if (step.kind == StepKind::Tween) {
      step.duration =
          alive(step.child.index, step.child.generation) ? fullDuration(step.child.index) : 0;
    }
    t += step.duration;
  }
  x.cursor = 0;
}

Ticks TweenEngine::fullDuration(std::uint32_t i) const {
  const Extras& x = extras(i);
  Ticks total = x.delay;
  // Three loops of 40 after a delay of 10 take 130. An endless tween counts as a single loop, so a
  // sequence moves past it after that time.
  if (slot(i).kind == SlotKind::Tween) return total + slot(i).duration * std::max(1, x.loops);
  for (const Step& step : x.steps) {
    if (step.kind == StepKind::Interval) total += step.duration;
    if (step.kind == StepKind::Tween && alive(step.child.index, step.child.generation)) {
      total += fullDuration(step.child.index);
    }
  }
  return total;
}

void TweenEngine::stepSequence(std::uint32_t i, Ticks dt) {
  Slot& s = slot(i);
  if (s.state != SlotState::Active) return;
  Extras& x = extras(i);
  const std::uint32_t generation = x.generation;
  const std::uint32_t epoch = x.epoch;
  if (!consumeDelay(i, dt)) return;
  if (!s.started) {
    s.started = true;
    layout(i);
  }
  s.elapsed += dt;
  const auto stillOn = [&] { return alive(i, generation) && x.epoch == epoch; };

  // Steps never change once started, and a released sequence keeps its storage until the
  // pass ends, so the references below stay valid across game code.
  while (x.cursor < x.steps.size()) {
    Step& step = x.steps[x.cursor];
    const Ticks now = slot(i).elapsed;
    const Ticks stepEnd = step.start + step.duration;
    if (now < step.start) break;
    if (step.kind == StepKind::Callback) {
      // Moved on before the call, so a callback that restarts the sequence leaves the cursor at 0
      // and not one step further.
      ++x.cursor;
      if (!invokeStep(i, x.cursor - 1)) return;
      continue;
    }
    const std::uint32_t c = step.child.index;
    if (step.kind == StepKind::Tween && alive(c, step.child.generation)) {
      // Only the child ends; its stretch of time stays in the layout, so later steps keep their
      // start times.
      if (targetGone(c)) {
        release(c);
      } else {
        // Gives the child what it has not had yet, never past its end. For a step from 100 to 150
        // with 20 fed and now at 170, it gets 30, and the following step then gets the other 20. A
        // feed of 0 is still passed on, since a zero-length child needs one step to reach its end.
        const Ticks feed = std::max<Ticks>(0, std::min(now, stepEnd) - step.start - step.fed);
        step.fed += feed;
        stepSlot(c, feed);
        if (!stillOn()) return;
      }
    }
    if (now < stepEnd) break;
    ++x.cursor;
  }
  if (x.cursor >= x.steps.size()) finish(i);
}

void TweenEngine::finish(std::uint32_t i) {
  const Extras& x = extras(i);
  const std::uint32_t epoch = x.epoch;
  // Marked Done before onComplete runs, so the callback sees a completed tween and may restart it.
  slot(i).state = SlotState::Done;
  if (!invoke(i, Callback::Complete)) return;
  const Slot& s = slot(i);
  // Children stay Done instead of being released, because a restart of their sequence rewinds
  // them; they go when the sequence does.
  if (s.state == SlotState::Done && x.epoch == epoch && x.autoKill && !s.nested) release(i);
}

// Jumps to the end without onUpdate or onStepComplete. In a sequence the remaining steps are
// completed in order, and their callbacks do run.
void TweenEngine::completeSlot(std::uint32_t i) {
  Slot& s = slot(i);
  if (s.state != SlotState::Active) return;
  Extras& x = extras(i);
  const std::uint32_t generation = x.generation;
  x.delayElapsed = x.delay;
  s.waiting = false;
  if (s.kind == SlotKind::Tween) {
    if (!s.started && !capture(i)) return;
    // Three loops end in loop 2. An even number of PingPong loops therefore ends on a backward
    // one, back at the start value.
    const long long last = x.loops >= 0 ? x.loops - 1 : s.completedLoops;
    if (!writeAt(i, s, last, s.duration) || !isLive(s)) return;
    s.completedLoops = static_cast<int>(last + 1);
  } else {
    if (!s.started) {
      s.started = true;
      layout(i);
    }
    while (x.cursor < x.steps.size()) {
      // Starts from the cursor, so steps already passed are not run a second time.
      const Step& step = x.steps[x.cursor++];
      if (step.kind == StepKind::Callback) {
        if (!invokeStep(i, x.cursor - 1)) return;
      } else if (step.kind == StepKind::Tween && alive(step.child.index, step.child.generation)) {
        completeSlot(step.child.index);
        if (!alive(i, generation)) return;
      }
    }
  }
  // A callback may already have completed this slot; the state test keeps onComplete from running
  // twice.
  if (alive(i, generation) && s.state == SlotState::Active) finish(i);
}

void TweenEngine::rewind(std::uint32_t i) {
  Slot& s = slot(i);
  Extras& x = extras(i);
  const std::uint32_t generation = x.generation;
  // Tells stepping code further up the call stack that the run it was in is over.
  ++x.epoch;
  if (s.kind == SlotKind::Sequence) {
    // Last first, so the first step's start value is the one left on a shared target.
    for (auto it = x.steps.rbegin(); it != x.steps.rend(); ++it) {
      if (it->kind == StepKind::Tween && alive(it->child.index, it->child.generation)) {
        rewind(it->child.index);
        if (!alive(i, generation)) return;
      }
    }
    x.cursor = 0;
    // Makes the next step lay the sequence out again. A tween keeps its started flag, so it
    // replays the values it captured first and does not call its getter again.
    s.started = false;
  } else if (s.started) {
    if (!writeValues(i, s, s.from.data()) || !isLive(s)) return;
  }
  s.state = SlotState::Active;
  s.elapsed = 0;
  x.delayElapsed = 0;
  s.waiting = x.delay > 0;
  s.completedLoops = 0;
}

// ---- Control ----------------------------------------------------------------------------

template <class Match>
int TweenEngine::killWhere(Match&& match, bool complete) {
  Scope scope(*this);
  const std::uint32_t newest = serial_;  // tweens made by completion callbacks stay
  int killed = 0;
  for (std::uint32_t i = 0; i < used_; ++i) {
    // Nested slots are left to their sequence. The slot count may grow while this runs, but the
    // serial test skips what completion callbacks add.
    const Slot& s = slot(i);
    if ((s.state != SlotState::Active && s.state != SlotState::Done) || s.nested ||
        madeSince(s, newest) || !match(i)) {
      continue;
    }
    const std::uint32_t generation = extras(i).generation;
    if (complete) completeSlot(i);
    // Completing may already have discarded the tween, so the generation is checked before
    // releasing; it counts as killed either way.
    if (alive(i, generation)) release(i);
    ++killed;
  }
  return killed;
}

int TweenEngine::kill(const Transform& target, bool complete) {
  const void* key = &target;
  return killWhere([&](std::uint32_t i) { return extras(i).key == key; }, complete);
}

int TweenEngine::kill(const EngineObject& target, bool complete) {
  // The conversion to EngineObject gives the same address that targetOf stored as key, whatever
  // derived type the caller holds.
  const void* key = &target;
  return killWhere([&](std::uint32_t i) { return extras(i).key == key; }, complete);
}

bool TweenEngine::kill(TweenHandle tween, bool complete) {
  const Slot* s = find(tween);
  if (!s || s->nested) return false;
  Scope scope(*this);
  if (complete) completeSlot(tween.index);
  if (alive(tween.index, tween.generation)) release(tween.index);
  return true;
}

int TweenEngine::killById(std::string_view id, bool complete) {
  return killWhere([&](std::uint32_t i) { return extras(i).id == id; }, complete);
}

void TweenEngine::killAll(bool complete) {
  killWhere([](std::uint32_t) { return true; }, complete);
}

bool TweenEngine::complete(TweenHandle tween) {
  const Slot* s = find(tween);
  if (!s || s->nested) return false;
  Scope scope(*this);
  // Does nothing for a kept tween that has already completed, and the call still returns true.
  completeSlot(tween.index);
  return true;
}

bool TweenEngine::pause(TweenHandle tween) {
  Slot* s = find(tween);
  if (!s || s->nested) return false;
  // Paused slots are passed over while lastPass_ moves on, so the time spent paused is not caught
  // up later.
  s->paused = true;
  return true;
}

bool TweenEngine::play(TweenHandle tween) {
  Slot* s = find(tween);
  if (!s || s->nested) return false;
  s->paused = false;
  return true;
}

bool TweenEngine::restart(TweenHandle tween) {
  Slot* s = find(tween);
  if (!s || s->nested) return false;
  Scope scope(*this);
  rewind(tween.index);
  // Looked up again because rewinding runs the setter, which may kill the tween or end it by
  // throwing.
  if (Slot* again = find(tween)) again->paused = false;
  return true;
}

template <class Fn>
int TweenEngine::forEachWithId(std::string_view id, Fn&& fn) {
  Scope scope(*this);
  // Tweens made by game code during the walk are left out, as in killWhere.
  const std::uint32_t newest = serial_;
  int count = 0;
  for (std::uint32_t i = 0; i < used_; ++i) {
    const Slot& s = slot(i);
    if ((s.state == SlotState::Active || s.state == SlotState::Done) && !s.nested &&
        !madeSince(s, newest) && extras(i).id == id) {
      fn(TweenHandle{i, extras(i).generation});
      ++count;
    }
  }
  return count;
}

int TweenEngine::pauseById(std::string_view id) {
  return forEachWithId(id, [&](TweenHandle h) { pause(h); });
}

int TweenEngine::playById(std::string_view id) {
  return forEachWithId(id, [&](TweenHandle h) { play(h); });
}

int TweenEngine::restartById(std::string_view id) {
  return forEachWithId(id, [&](TweenHandle h) { restart(h); });
}

bool TweenEngine::isActive(TweenHandle tween) const {
  return find(tween) != nullptr;
}

bool TweenEngine::isPlaying(TweenHandle tween) const {
  const Slot* s = find(tween);
  return s && s->state == SlotState::Active && !s->paused;
}

}  // namespace engine
