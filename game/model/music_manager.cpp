#include "game/model/music_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"

namespace game {

namespace {

constexpr const char* kFade = "MusicFade";

// How far a fade of the given span has got, 0 to 1; it ends in the first frame whose time
// reaches its end (at once for a span of no time).
float fadeProgress(engine::Ticks start, engine::Ticks span, engine::Ticks now) {
  // The first test also keeps a zero span out of the division. With start 100 and span 50, time
  // 125 gives 0.5 and time 150 gives 1.
  if (span <= 0 || now - start >= span) return 1.0f;
  return static_cast<float>(static_cast<double>(now - start) / static_cast<double>(span));
}

}  // namespace

void MusicManager::onCreate() {
  if (instance && instance.get() != this) {
    // The copy of a scene loaded again: its source must never be heard, even for a frame.
    if (auto* copy = getComponent<engine::AudioSource>()) {
      copy->stop();
      copy->setEnabled(false);
    }
    engine().destroy(object());
    return;
  }
  instance = this;
  object().markPersistent();
  sound_ = getComponent<engine::AudioSource>();
  if (!sound_) {
    engine().log().error("Require a AudioSource component");
    return;
  }
  engine::AudioSource& s = *sound_;
  // Kept now because playTrack replaces the source's clip, and playDefaultTrack has to find this
  // one again.
  if (s.clip) defaultTrack_ = s.clip;
  s.loop = true;
  if (s.playOnAwake && !s.isPlaying()) s.play();
  volume_ = s.volume;
  s.setEnabled(engine().settings().getInt(kMusicSetting, 1) == 1);
}

engine::AudioSource* MusicManager::source(const char* operation) const {
  if (!sound_) {
    engine().log().error(std::string("MusicManager.") + operation + " does nothing: \"" +
                         object().name() + "\" has no AudioSource; add one beside the manager");
  }
  return sound_.get();
}

bool MusicManager::isFading() const {
  return runningRoutines(kFade) > 0;
}

bool MusicManager::endFade() {
  const bool running = isFading();
  stopRoutines(kFade);
  // A fadeOut stopped midway does not reach its own reset of the flag.
  fadingOut_ = false;
  return running;
}

void MusicManager::Play(float fadeDuration) {
  engine::AudioSource* s = source("Play");
  if (!s) return;
  if (s->isPlaying()) {
    // Dropping a Play during a fade-out would let the fade stop the music the caller
    // asked for: fade back in from where the fade-out got to.
    if (!fadingOut_ || !isFading()) return;
    endFade();
    if (fadeDuration == 0) {
      s->volume = volume_;
    } else {
      startRoutine(kFade, fadeIn(fadeDuration, s->volume, volume_));
    }
    return;
  }
  endFade();
  if (fadeDuration == 0) {
    s->play();
    return;
  }
  // The source's volume is read here as the target, before the routine's first step sets it to 0.
  startRoutine(kFade, fadeIn(fadeDuration, 0.0f, s->volume));
}

void MusicManager::Stop(float fadeDuration) {
  engine::AudioSource* s = source("Stop");
  if (!s || !s->isPlaying()) return;
  const bool interrupted = endFade();
  if (fadeDuration == 0) {
    s->stop();
    // A fade cut short leaves its volume behind; the next start must be heard in full.
    if (interrupted) s->volume = volume_;
    return;
  }
  startRoutine(kFade, fadeOut(fadeDuration));
}

engine::Routine MusicManager::fadeIn(float duration, float from, float to) {
  const engine::Ticks start = engine().time().ticks();
  const engine::Ticks span = engine::ticksFromSeconds(duration);
  if (!sound_->isPlaying()) sound_->play();
  for (;;) {
    const float done = fadeProgress(start, span, engine().time().ticks());
    if (done >= 1.0f) break;
    sound_->volume = from + (to - from) * done;
    co_await engine::nextFrame();
    if (!sound_) co_return;
  }
  // Ends on volume_ rather than `to`, so a setVolume made during the fade holds once it is over.
  sound_->volume = volume_;
}

engine::Routine MusicManager::fadeOut(float duration) {
  fadingOut_ = true;
  const engine::Ticks start = engine().time().ticks();
  const engine::Ticks span = engine::ticksFromSeconds(duration);
  // Starts from the present level, so when a fade-in was stopped at 0.4 this one goes down from
  // 0.4 without a jump and is at 0.2 halfway.
  const float from = sound_->volume;
  for (;;) {
    const float done = fadeProgress(start, span, engine().time().ticks());
    if (done >= 1.0f) break;
    sound_->volume = from - from * done;
    co_await engine::nextFrame();
    if (!sound_) co_return;
  }
  fadingOut_ = false;
  sound_->stop();
  // Restored only after the stop, so the full level is not heard at the end of the fade and the
  // next start finds it in place.
  sound_->volume = volume_;
}

void MusicManager::setVolume(float volume) {
  engine::AudioSource* s = source("setVolume");
  if (!s) return;
  s->volume = volume;
  volume_ = volume;
}

void MusicManager::playDefaultTrack(float fadeDuration) {
  engine::AudioSource* s = source("playDefaultTrack");
  if (!s) return;
  s->clip = defaultTrack_;
  Play(fadeDuration);
}

void MusicManager::playTrack(int index, float fadeDuration) {
  engine::AudioSource* s = source("playTrack");
  if (!s) return;
  if (index < 0) {
    engine().log().error("MusicManager.playTrack(" + std::to_string(index) +
                         ") does nothing: a track index is never negative");
    return;
  }
  // Any index past the listed tracks falls back to the default track.
  if (index >= static_cast<int>(tracks.size())) {
    playDefaultTrack(fadeDuration);
    return;
  }
  s->clip = tracks[static_cast<std::size_t>(index)];
  Play(fadeDuration);
}

void MusicManager::mute(bool active) {
  if (engine::AudioSource* s = source("mute")) s->mute = active;
}

void MusicManager::enabled(bool isEnabled) {
  engine::AudioSource* s = source("enabled");
  if (!s) return;
  engine().settings().setInt(kMusicSetting, isEnabled ? 1 : 0);
  // endFade is called only when switching off; enabling leaves a fade alone. A fade cut short
  // would otherwise leave its partial volume to the next start.
  if (!isEnabled && endFade()) s->volume = volume_;
  s->setEnabled(isEnabled);
  if (isEnabled && !s->isPlaying()) s->play();
}

bool MusicManager::isEnabled() const {
  return sound_ && sound_->enabled();
}

}  // namespace game
