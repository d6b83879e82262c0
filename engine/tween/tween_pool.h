#pragma once

// The tween pool's storage, private to the tween room: the public header only names these
// types. Include it from the room's own .cpp files, never from outside engine/tween/.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_engine.h"

namespace engine {

enum class TweenEngine::SlotState : std::uint8_t { Free, Active, Done, Dying };
enum class TweenEngine::SlotKind : std::uint8_t { Tween, Sequence };
enum class TweenEngine::StepKind : std::uint8_t { Tween, Callback, Interval };
enum class TweenEngine::Callback : std::uint8_t { Complete, StepComplete, Update };

// What a step reads: two cache lines, kept apart from the rest (Extras) so that a pass
// streams through nothing else.
struct alignas(64) TweenEngine::Slot {
  std::uint32_t serial = 0;  // creation order (wrapping): passes skip tweens made during them
  SlotState state = SlotState::Free;
  SlotKind kind = SlotKind::Tween;
  TargetKind targetKind = TargetKind::None;
  std::uint8_t channels = 0;
  std::uint8_t ease = 0;      // an Ease, stored small to keep the step's data in two lines
  std::uint8_t loopType = 0;  // a LoopType
  bool paused : 1 = false;
  bool started : 1 = false;
  bool waiting : 1 = false;  // a delay is still to run
  bool nested : 1 = false;
  bool hasOnUpdate : 1 = false;
  bool linked : 1 = false;
  int completedLoops = 0;
  Ticks duration = 0;
  Ticks elapsed = 0;  // a tween's time into its current loop; a sequence's since its delay
  float overshoot = kDefaultEaseOvershoot;
  float period = 0;
  std::weak_ptr<const void> life;
  const void* targetObject = nullptr;  // the SceneObject or Component whose doom ends it
  // Second line.
  std::array<float, 4> from{};
  std::array<float, 4> change{};
  Sink sink;
};

struct TweenEngine::Step {
  StepKind kind = StepKind::Interval;
  TweenHandle child;
  std::function<void()> callback;
  Ticks start = 0;
  Ticks duration = 0;
  Ticks fed = 0;  // time handed to the child so far
};

// Read when a tween starts, ends or is controlled.
struct TweenEngine::Extras {
  std::uint32_t generation = 1;
  std::uint32_t epoch = 0;  // bumped by a restart, so a step interrupted by one stops
  int loops = 1;
  Ticks delay = 0;
  Ticks delayElapsed = 0;
  Ticks madeAt = 0;  // game time of the frame the tween was made in
  RotateMode rotateMode = RotateMode::Fast;
  bool rotation = false;
  bool autoKill = true;
  std::array<float, 4> to{};
  std::array<float, 4> end{};
  Reader reader;
  const void* key = nullptr;
  std::string id;
  std::weak_ptr<const void> link;
  TargetKind linkKind = TargetKind::None;
  const void* linkObject = nullptr;
  std::function<void()> onComplete;
  std::function<void()> onStepComplete;
  std::function<void()> onUpdate;
  std::vector<Step> steps;
  std::size_t cursor = 0;
};

struct TweenEngine::Chunk {
  std::array<Slot, kChunkSize> slots;
  std::array<Extras, kChunkSize> extras;
};

inline TweenEngine::Slot& TweenEngine::slot(std::uint32_t i) {
  return chunks_[i / kChunkSize]->slots[i % kChunkSize];
}
inline const TweenEngine::Slot& TweenEngine::slot(std::uint32_t i) const {
  return chunks_[i / kChunkSize]->slots[i % kChunkSize];
}
inline TweenEngine::Extras& TweenEngine::extras(std::uint32_t i) {
  return chunks_[i / kChunkSize]->extras[i % kChunkSize];
}
inline const TweenEngine::Extras& TweenEngine::extras(std::uint32_t i) const {
  return chunks_[i / kChunkSize]->extras[i % kChunkSize];
}

inline bool TweenEngine::madeSince(const Slot& s, std::uint32_t newest) {
  return static_cast<std::int32_t>(s.serial - newest) >= 0;
}
inline Ease TweenEngine::easeOf(const Slot& s) {
  return static_cast<Ease>(s.ease);
}
inline LoopType TweenEngine::loopTypeOf(const Slot& s) {
  return static_cast<LoopType>(s.loopType);
}
inline bool TweenEngine::isLive(const Slot& s) {
  return s.state == SlotState::Active || s.state == SlotState::Done;
}

}  // namespace engine
