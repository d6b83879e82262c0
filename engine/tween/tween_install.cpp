/*
 * Registers the ClipPlayer type and creates the tween service, each only when still missing, so
 * repeated calls add nothing.
 */
#include "engine/tween/tween_install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/tween_engine.h"

namespace engine {

void installTweens(Engine& engine) {
  if (!engine.types().find("ClipPlayer")) ClipPlayer::registerType(engine.types());
  ensureTweens(engine);
}

TweenEngine& ensureTweens(Engine& engine) {
  // Returning here also keeps the frame hook single; a second one would update the tweens twice a
  // frame.
  if (TweenEngine* existing = engine.service<TweenEngine>()) return *existing;
  const Time& time = engine.time();
  TweenEngine& tweens = engine.addService(std::make_unique<TweenEngine>(engine.log(), time));
  engine.addFrameHook(FramePhase::Tweens, [&tweens, &time] { tweens.update(time.ticks()); });
  return tweens;
}

}  // namespace engine
