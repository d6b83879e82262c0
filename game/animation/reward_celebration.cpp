/*
 * Runs a timed celebration as one routine. onStart() stores the banner's authored scale and hides
 * it; play() starts celebrate(), which sets off effects, sound and banner together, then waits in
 * steps for the praise event and the shrink. The banner handle is tested again after the waits,
 * since its object may be destroyed meanwhile.
 */
#include "game/animation/reward_celebration.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

namespace {
constexpr float kBannerPopSeconds = 0.4f;
constexpr float kBannerShrinkSeconds = 0.3f;
}  // namespace

void RewardCelebration::onStart() {
  if (banner) {
    bannerScale_ = banner->transform().localScale();
    banner->setActive(false);
  }
}

void RewardCelebration::play() {
  // Stopping the running routine by name first keeps two runs from driving the same banner.
  stopRoutines("celebrate");
  startRoutine("celebrate", celebrate());
}

engine::Routine RewardCelebration::celebrate() {
  playing_ = true;
  for (const auto& effect : effects) {
    if (!effect) continue;
    effect->clear();
    effect->play();
  }
  if (sound) sound->play();
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  // The shrink is counted inside the total: with seconds at 2.5 the banner stays for 2.2 and
  // shrinks for 0.3. A praise delay of 3 is cut to 2.2, so onPraise comes no later than the
  // shrink.
  const float stay = std::max(0.0f, seconds - kBannerShrinkSeconds);
  const float praiseDelay = std::clamp(praiseDelaySeconds, 0.0f, stay);
  if (banner) {
    engine::Transform& t = banner->transform();
    // Tweens left by an interrupted run would fight the new pop and wobble.
    tweens.kill(t);
    banner->setActive(true);
    t.setLocalScale({0.05f, 0.05f, 1});
    t.setLocalEulerAngles({0, 0, -8});
    tweens.scaleTo(t, bannerScale_, kBannerPopSeconds).setEase(engine::Ease::OutBack);
    // A loop count of -1 never ends, so the wobble lasts until a kill on this transform.
    tweens.rotateLocalTo(t, {0, 0, 8}, 0.5f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong);
  }
  if (praiseDelay > 0) co_await engine::waitSeconds(praiseDelay);
  onPraise.invoke(engine());
  if (stay > praiseDelay) co_await engine::waitSeconds(stay - praiseDelay);
  if (banner) {
    tweens.kill(banner->transform());
    tweens.scaleTo(banner->transform(), {0.05f, 0.05f, 1}, kBannerShrinkSeconds)
        .setEase(engine::Ease::InBack);
  }
  co_await engine::waitSeconds(kBannerShrinkSeconds);
  if (banner) {
    tweens.kill(banner->transform());
    banner->setActive(false);
    banner->transform().setLocalScale(bannerScale_);
  }
  playing_ = false;
}

void RewardCelebration::registerType(engine::TypeRegistry& types) {
  using T = RewardCelebration;
  types.add<T>("RewardCelebration")
      .field("effects", &T::effects)
      .field("sound", &T::sound)
      .field("onPraise", &T::onPraise)
      .field("praiseDelaySeconds", &T::praiseDelaySeconds)
      .field("banner", &T::banner)
      .field("seconds", &T::seconds)
      .operation("play", &T::play);
}

}  // namespace game
