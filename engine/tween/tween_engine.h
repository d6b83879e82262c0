#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/axis.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

/// Anything with a colour: sprite renderers and text labels (a `color` field), UI images
/// (a `color()` getter); every one sets it with setColor.
template <class T>
concept ColorTweenTarget = std::derived_from<T, EngineObject> && requires(T& t, Color c) {
  t.setColor(c);
} &&(
    requires(const T& t) {
      { t.color() } -> std::convertible_to<Color>;
    } ||
    requires(const T& t) {
      { t.color } -> std::convertible_to<Color>;
    });

template <ColorTweenTarget T>
Color currentColor(const T& t) {
  if constexpr (requires { t.color(); }) {
    return t.color();
  } else {
    return t.color;
  }
}

/// A UI element placed by an anchored position.
template <class T>
concept AnchoredTweenTarget = std::derived_from<T, EngineObject> && requires(T& t, Vec2 p) {
  { t.anchoredPosition() } -> std::convertible_to<Vec2>;
  t.setAnchoredPosition(p);
};

/// The tweening service: owns every tween and sequence and steps them once per frame, in
/// the tween phase (after routines and scheduled calls, before late steps). A tween is bound
/// to its target: when the target is destroyed the tween ends silently and calls nothing.
/// Tweens run whether or not the target is active, and go on across scene loads while the
/// target lives. Each tween goes from the target's value when it starts (after its delay)
/// to the absolute value given. Main thread only. Storage is a pool of reused slots: once
/// the pool is big enough for the peak number of tweens, stepping and making tweens reuse it.
class TweenEngine {
 public:
  /// time is the clock tweens start on: a tween starts at the time of the frame it is made
  /// in and does not advance in that frame's pass.
  TweenEngine(Log& log, const Time& time);
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  /// The ease of tweens left at Ease::Unset (OutQuad unless changed); read as they step.
  void setDefaultEase(Ease ease);
  Ease defaultEase() const { return defaultEase_; }

  // Making tweens. They start playing in the next tween pass unless paused.
  /// World position, all axes.
  Tween moveTo(Transform& target, Vec3 worldPosition, float seconds);
  Tween moveLocalTo(Transform& target, Vec3 localPosition, float seconds);
  /// One axis of the world position; the others are left to whoever else moves them.
  Tween moveAxisTo(Transform& target, Axis axis, float world, float seconds);
  Tween moveLocalAxisTo(Transform& target, Axis axis, float local, float seconds);
  /// World euler angles in degrees. With an axis-add mode, eulerDegrees is the amount to
  /// turn about the world (WorldAxisAdd) or the object's own (LocalAxisAdd) axes.
  Tween rotateTo(Transform& target, Vec3 eulerDegrees, float seconds,
                 RotateMode mode = RotateMode::Fast);
  Tween rotateLocalTo(Transform& target, Vec3 eulerDegrees, float seconds,
                      RotateMode mode = RotateMode::Fast);
  Tween scaleTo(Transform& target, Vec3 localScale, float seconds);
  /// The colour of a sprite renderer, an image or a label (anything with color/setColor).
  template <ColorTweenTarget T>
  Tween tweenColor(T& target, Color color, float seconds);
  /// The x or y of a UI element's anchored position.
  template <AnchoredTweenTarget T>
  Tween tweenAnchoredX(T& target, float x, float seconds);
  template <AnchoredTweenTarget T>
  Tween tweenAnchoredY(T& target, float y, float seconds);
  /// Any float through a getter (read once, when the tween starts) and a setter (each
  /// step). The tween dies with owner; a null owner leaves it to end or be killed, so the
  /// functions must then outlive it. kill(*owner) reaches it.
  /// A small lambda for the setter keeps each step free of extra indirection.
  template <class Getter, class Setter>
  requires std::invocable<Getter&> && std::invocable<Setter&, float> Tween
  tweenFloat(const EngineObject* owner, Getter getter, Setter setter, float to, float seconds);
  /// An empty sequence to append tweens, callbacks and intervals to.
  Sequence sequence();

  // Control. Tweens inside a sequence belong to it: these calls reach only the sequence.
  /// Kills the tweens made on this target (a transform's tweens are apart from those of a
  /// component on the same object). With complete they jump to their end and call
  /// onComplete first. Returns how many were killed.
  int kill(const Transform& target, bool complete = false);
  int kill(const EngineObject& target, bool complete = false);
  bool kill(TweenHandle tween, bool complete = false);
  int killById(std::string_view id, bool complete = false);
  void killAll(bool complete = false);
  /// Sends a tween to its end now (an endless one to the end of its current loop), calls
  /// onComplete, and discards it unless it is kept.
  bool complete(TweenHandle tween);
  bool pause(TweenHandle tween);
  int pauseById(std::string_view id);
  /// Resumes a paused tween where it stood; a completed one stays completed.
  bool play(TweenHandle tween);
  int playById(std::string_view id);
  /// Puts the target back at the start value and plays again from the very beginning, the
  /// delay included. Works on a completed tween only if it was kept (setAutoKill(false)).
  bool restart(TweenHandle tween);
  int restartById(std::string_view id);

  /// True until the tween is killed or discarded; a kept, completed tween is still active.
  bool isActive(TweenHandle tween) const;
  /// Active, not paused and not completed.
  bool isPlaying(TweenHandle tween) const;
  /// Tweens and sequences alive, those inside sequences included.
  int activeCount() const { return active_; }
  /// Slots in the pool; it only grows when more tweens are alive at once than ever before.
  std::size_t capacity() const { return used_; }

  /// One pass over every tween, up to game time now (the start of the current frame).
  /// Tweens made during the pass start in the next one.
  void update(Ticks now);

 private:
  friend class Tween;
  friend class Sequence;
  template <class>
  friend class TweenSettings;
  class Scope;

  // The pool's layout lives in tween_pool.h, which only the tween room includes.
  enum class SlotState : std::uint8_t;
  enum class SlotKind : std::uint8_t;
  enum class TargetKind : std::uint8_t { None, Object, Component, Other };
  enum class StepKind : std::uint8_t;
  enum class Callback : std::uint8_t;
  struct Slot;
  struct Step;
  struct Extras;
  struct Chunk;
  static constexpr std::uint32_t kChunkSize = 256;

  /// Reads the target's current value when a tween starts.
  using Reader = std::function<void(float* out)>;
  /// Writes a value to the target at each step. Small: its callable stays inside it.
  using Sink = std::function<void(const float* value)>;

  struct TargetInfo {
    std::weak_ptr<const void> life;
    TargetKind kind = TargetKind::None;
    const void* object = nullptr;
    const void* key = nullptr;
  };

  /// Components and scene objects also end the tween as soon as they are doomed.
  static TargetInfo targetOf(const EngineObject& target);
  static TargetInfo targetOf(Transform& target);

  Slot& slot(std::uint32_t i);
  const Slot& slot(std::uint32_t i) const;
  Extras& extras(std::uint32_t i);
  const Extras& extras(std::uint32_t i) const;

  Tween create(const TargetInfo& target, Reader reader, Sink sink, int channels, const float* to,
               float seconds);
  std::uint32_t acquire(SlotKind kind);
  /// The live slot (playing or kept after completing) the handle names, or null.
  Slot* find(TweenHandle h);
  const Slot* find(TweenHandle h) const;
  /// Playing or kept after completing. Inside a scope a slot that was live stays that tween
  /// or turns Dying; it is never reused before the scope ends.
  /// Made at or after `newest` was taken (serials wrap; live tweens are never 2^31 apart).
  static bool madeSince(const Slot& s, std::uint32_t newest);
  static Ease easeOf(const Slot& s);
  static LoopType loopTypeOf(const Slot& s);
  static bool isLive(const Slot& s);
  bool alive(std::uint32_t i, std::uint32_t generation) const;
  static bool isGone(const std::weak_ptr<const void>& life, TargetKind kind, const void* object);
  static bool targetGone(const Slot& s, const Extras& x);
  bool targetGone(std::uint32_t i) const;
  void resetSlot(std::uint32_t i);
  void reportError(std::uint32_t i, const char* what, std::string_view message);
  void release(std::uint32_t i);
  void flushDying();

  void stepSlot(std::uint32_t i, Ticks dt);
  void stepTween(std::uint32_t i, Ticks dt);
  void endLoops(std::uint32_t i);
  void stepSequence(std::uint32_t i, Ticks dt);
  bool consumeDelay(std::uint32_t i, Ticks& dt);
  bool capture(std::uint32_t i);
  bool writeAt(std::uint32_t i, Slot& s, long long loop, Ticks local);
  bool writeValues(std::uint32_t i, Slot& s, const float* v);
  void layout(std::uint32_t i);
  Ticks fullDuration(std::uint32_t i) const;
  void finish(std::uint32_t i);
  void completeSlot(std::uint32_t i);
  void rewind(std::uint32_t i);
  bool invoke(std::uint32_t i, Callback which);
  bool invokeStep(std::uint32_t sequence, std::size_t step);
  template <class Fn>
  bool guarded(std::uint32_t i, const char* what, Fn&& fn);
  template <class Match>
  int killWhere(Match&& match, bool complete);
  template <class Fn>
  int forEachWithId(std::string_view id, Fn&& fn);

  Log& log_;
  const Time& time_;
  Ticks lastPass_ = 0;  // the time the previous pass stepped to
  Ease defaultEase_ = Ease::OutQuad;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dying_;
  std::uint32_t used_ = 0;
  int active_ = 0;
  std::uint32_t serial_ = 0;
  int depth_ = 0;  // > 0 while game code may run from inside the engine; slots are then
                   // freed only when it returns, so running callbacks keep their storage
  bool updating_ = false;
};

template <ColorTweenTarget T>
Tween TweenEngine::tweenColor(T& target, Color color, float seconds) {
  const float to[4] = {color.r, color.g, color.b, color.a};
  T* t = &target;
  return create(
      targetOf(target),
      [t](float* out) {
        const Color c = currentColor(*t);
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
      },
      [t](const float* v) {
        t->setColor({v[0], v[1], v[2], v[3]});
      },
      4, to, seconds);
}

template <AnchoredTweenTarget T>
Tween TweenEngine::tweenAnchoredX(T& target, float x, float seconds) {
  T* t = &target;
  return create(
      targetOf(target), [t](float* out) { out[0] = Vec2(t->anchoredPosition()).x; },
      [t](const float* v) {
        Vec2 p = t->anchoredPosition();
        p.x = v[0];
        t->setAnchoredPosition(p);
      },
      1, &x, seconds);
}

template <AnchoredTweenTarget T>
Tween TweenEngine::tweenAnchoredY(T& target, float y, float seconds) {
  T* t = &target;
  return create(
      targetOf(target), [t](float* out) { out[0] = Vec2(t->anchoredPosition()).y; },
      [t](const float* v) {
        Vec2 p = t->anchoredPosition();
        p.y = v[0];
        t->setAnchoredPosition(p);
      },
      1, &y, seconds);
}

template <class Getter, class Setter>
requires std::invocable<Getter&> && std::invocable<Setter&, float> Tween TweenEngine::tweenFloat(
    const EngineObject* owner, Getter getter, Setter setter, float to, float seconds) {
  return create(
      owner ? targetOf(*owner) : TargetInfo{},
      [getter = std::move(getter)](float* out) mutable { out[0] = static_cast<float>(getter()); },
      [setter = std::move(setter)](const float* v) mutable { setter(v[0]); }, 1, &to, seconds);
}

}  // namespace engine
