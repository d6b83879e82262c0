#include "engine/audio/audio_install.h"

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

void installAudio(Engine& engine, const AudioDesc& desc) {
  engine.types()
      .add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop);

  engine.assets().registerLoader<AudioClip>([&engine](const std::string& path) {
    return loadAudioClip(engine.resources(), engine.log(), path);
  });

  AudioMixer& mixer = engine.addService(std::make_unique<AudioMixer>());
  AudioDevice* device = nullptr;
  if (desc.openDevice) {
    device = &engine.addService(std::make_unique<AudioDevice>(engine.log()));
    // The mixer stands still with the frame in the background; the device must not play
    // out what it holds, nor run dry and start again mid-note.
    engine.lifecycle().changed().subscribe(nullptr, [device](AppState state) {
      if (state != AppState::Ending) {
        device->setPaused(state == AppState::Background || state == AppState::Paused);
      }
    });
  }

  // After destruction and scene loads, so what was destroyed this frame is never heard.
  // The frame's exact span rather than the float frame time keeps "ends after exactly its
  // length" exact over long runs.
  engine.addFrameHook(FramePhase::EndOfFrame, [&engine, &mixer, device] {
    const double seconds = secondsFromTicks(engine.time().deltaTicks());
    if (device) device->feed(mixer, seconds);
    mixer.advance(seconds);
  });
}

}  // namespace engine
