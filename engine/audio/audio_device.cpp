/*
 * Carries mixed sound from the game thread to SDL's audio thread through a ring buffer. feed turns
 * game time into whole frames, mixes them and writes them to the queue; SDL calls callback, and
 * fill takes frames out or writes silence. The two threads share only the queue and the settings,
 * which stay fixed once the device runs. A failed start leaves device_ at 0, and the methods that
 * use the device check for that.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/audio_mixer.h"

namespace engine {
namespace {
// Rounds down. Negative and NaN seconds both give 0, because std::max keeps its first argument
// when the comparison is false.
std::size_t framesFor(double seconds, int sampleRate) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate);
}
}  // namespace

AudioDevice::AudioDevice(Log& log, AudioDeviceDesc desc)
    : desc_(desc), ring_(framesFor(desc.maxLatencySeconds, desc.sampleRate) * 2) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning(std::string("No audio output (SDL audio: ") + SDL_GetError() +
                "); the game runs silent. Set SDL_AUDIODRIVER to a working driver for sound.");
    return;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = desc_.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::clamp(desc_.callbackFrames, 64, 8192));
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log.warning(std::string("No audio output (cannot open a device: ") + SDL_GetError() +
                "); the game runs silent.");
    return;
  }
  log.info(std::string("Audio output on \"") + SDL_GetCurrentAudioDriver() + "\" at " +
           std::to_string(desc_.sampleRate) + " Hz");
  // SDL opens devices paused, so no callback runs before this call.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  // Closing waits for a running callback to return, so the queue outlives every read.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::setPaused(bool paused) {
  if (isOpen()) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::feed(const AudioMixer& mixer, double seconds) {
  if (!isOpen()) return;
  owedFrames_ += std::max(0.0, seconds) * desc_.sampleRate;
  auto frames = static_cast<std::size_t>(owedFrames_);
  // The fraction is carried to the next call, so rounding never adds up to drift. At 48000 Hz a
  // 1/144 s frame owes 333.33 frames: 333 are mixed now, and about every third call mixes 334.
  owedFrames_ -= static_cast<double>(frames);
  // A long stall owes more than the queue holds; the rest would only be dropped.
  frames = std::min(frames, ring_.capacityFrames());
  if (frames == 0) return;
  scratch_.resize(2 * frames);
  mixer.mix(scratch_.data(), static_cast<int>(frames), desc_.sampleRate);
  // The mixer's sum is not limited, so overlapping voices can pass full scale.
  for (float& s : scratch_) s = std::clamp(s, -1.0f, 1.0f);
  ring_.write(scratch_.data(), frames);
}

void AudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  static_cast<AudioDevice*>(self)->fill(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::fill(float* out, std::size_t frames) {
  const std::size_t queued = ring_.availableFrames();
  const std::size_t target = framesFor(desc_.latencySeconds, desc_.sampleRate);
  const std::size_t most = std::max(target, framesFor(desc_.maxLatencySeconds, desc_.sampleRate));
  // Waits for the cushion plus this callback's own frames, so the cushion is still whole after the
  // read. With the defaults and a 512-frame callback that is 2400 + 512 = 2912 frames.
  if (priming_ && queued >= target + frames) priming_ = false;
  std::size_t got = 0;
  if (!priming_) {
    // Skipping leaves exactly target + frames queued. With 12000 queued, above 9600 + 512, it
    // drops 9088 and leaves 2912. As most is at least target, the subtraction cannot wrap below
    // zero.
    if (queued > most + frames) ring_.skip(queued - target - frames);
    got = ring_.read(out, frames);
    if (got < frames) priming_ = true;  // ran dry: build the cushion up again
  }
  std::memset(out + 2 * got, 0, (frames - got) * 2 * sizeof(float));
}

}  // namespace engine
