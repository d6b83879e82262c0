/*
 * Keeps one flat list of playing voices and uses it in two separate ways: mix renders sound from
 * the current positions without changing them, and advance moves the positions and removes
 * finished voices. A frame's sound must therefore be mixed before advance is called for that
 * frame. Voices refer to their source by handle and share ownership of their clip, so a source may
 * vanish while its voice is still listed; whoever reads the source checks canSound first.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/audio_source.h"

namespace engine {
namespace {

// The comparison is false for NaN too, so a non-numeric pitch also becomes kMinPitch and a voice
// always moves forward.
float pitchOf(const AudioSource& s) {
  return s.pitch > AudioMixer::kMinPitch ? s.pitch : AudioMixer::kMinPitch;
}

// Volume is held to 0..1, but volumeScale has no upper limit, so a one-shot can play louder than
// its clip. NaN in either counts as 0.
float gainOf(const AudioSource& s, float volumeScale) {
  if (s.mute) return 0.0f;
  const float volume = s.volume > 0.0f ? std::min(s.volume, 1.0f) : 0.0f;
  const float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
  return volume * scale;
}

bool canSound(const AudioSource* s) {
  return s && s->isActiveAndEnabled();
}

struct VoiceMix {
  const float* samples;
  std::size_t length;  // frames
  double position;
  double step;  // clip frames per output frame
  float gain;
  bool loops;
};

// Adds one voice into out, reading between clip frames by linear interpolation.
template <int Channels>
void mixVoice(const VoiceMix& m, float* out, int frames) {
  const auto length = static_cast<std::int64_t>(m.length);
  const auto end = static_cast<double>(m.length);
  double position = m.position;
  for (int i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!m.loops) return;
      // fmod rather than one subtraction, because a large step can pass a short clip's end more
      // than once: position 9.5 in a 4-frame clip becomes 1.5.
      position = std::fmod(position, end);
    }
    const auto i0 = static_cast<std::int64_t>(position);
    // The last frame blends into the first when looping, which avoids a click at the seam;
    // otherwise it blends with itself. In a looping 4-frame clip, position 3.25 gives 0.75 of
    // frame 3 plus 0.25 of frame 0.
    const std::int64_t i1 = i0 + 1 < length ? i0 + 1 : (m.loops ? 0 : i0);
    const auto t = static_cast<float>(position - static_cast<double>(i0));
    const float* a = m.samples + Channels * i0;
    const float* b = m.samples + Channels * i1;
    float* o = out + 2 * i;
    if constexpr (Channels == 1) {
      const float sample = (a[0] + (b[0] - a[0]) * t) * m.gain;
      o[0] += sample;
      o[1] += sample;
    } else {
      o[0] += (a[0] + (b[0] - a[0]) * t) * m.gain;
      o[1] += (a[1] + (b[1] - a[1]) * t) * m.gain;
    }
    position += m.step;
  }
}
}  // namespace

void AudioMixer::startClip(AudioSource& source, std::shared_ptr<const AudioClip> clip) {
  // The old clip voice goes even when the new clip turns out to be empty; one-shots are left
  // alone.
  std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source == &source; });
  // Clips without frames never become voices, so the fmod calls here and in advance never divide
  // by a zero length.
  if (!clip || clip->frames() == 0) return;
  voices_.push_back(Voice{.source = &source, .clip = std::move(clip)});
}

void AudioMixer::startOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                              float volumeScale) {
  if (!clip || clip->frames() == 0) return;
  voices_.push_back(Voice{
      .source = &source, .clip = std::move(clip), .volumeScale = volumeScale, .oneShot = true});
}

void AudioMixer::stopSource(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

const AudioMixer::Voice* AudioMixer::clipVoice(const AudioSource& source) const {
  for (const Voice& v : voices_) {
    if (!v.oneShot && v.source == &source) return &v;
  }
  return nullptr;
}

bool AudioMixer::isClipPlaying(const AudioSource& source) const {
  // A voice whose source was disabled can stay listed until the next advance, so the source's
  // state is asked as well.
  return clipVoice(source) != nullptr && canSound(&source);
}

double AudioMixer::clipTime(const AudioSource& source) const {
  const Voice* v = clipVoice(source);
  return v ? v->position / v->clip->sampleRate() : 0.0;
}

const AudioClip* AudioMixer::playingClip(const AudioSource& source) const {
  const Voice* v = clipVoice(source);
  return v && canSound(&source) ? v->clip.get() : nullptr;
}

std::size_t AudioMixer::voiceCount(const AudioSource& source) const {
  return static_cast<std::size_t>(std::count_if(
      voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; }));
}

std::vector<const AudioClip*> AudioMixer::oneShotClips(const AudioSource& source) const {
  std::vector<const AudioClip*> clips;
  for (const Voice& v : voices_) {
    if (v.oneShot && v.source == &source) clips.push_back(v.clip.get());
  }
  return clips;
}

void AudioMixer::advance(double seconds) {
  std::erase_if(voices_, [&](Voice& v) {
    const AudioSource* s = v.source.get();
    if (!canSound(s)) return true;
    const double rate = v.clip->sampleRate();
    const auto length = static_cast<double>(v.clip->frames());
    v.position += seconds * pitchOf(*s) * rate;
    // At 48 kHz the tolerance is 0.048 frames, so a 48000-frame clip counts as over from position
    // 47999.952.
    if (v.position < length - kEndToleranceSeconds * rate) return false;
    if (v.oneShot || !s->loop) return true;
    v.position = std::fmod(v.position, length);
    // A loop that was let through by the tolerance is still just short of its end, and fmod leaves
    // it there. Position 47999.99 of 48000 is set to 0 so that the wrap is not counted again on
    // the next call.
    if (v.position >= length - kEndToleranceSeconds * rate) v.position = 0;
    return false;
  });
}

void AudioMixer::mix(float* out, int frames, int sampleRate) const {
  if (frames <= 0) return;
  // Cleared first because voices are added in; with nothing audible the caller still gets silence.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  if (sampleRate <= 0) return;
  for (const Voice& v : voices_) {
    const AudioSource* s = v.source.get();
    if (!canSound(s)) continue;
    const float gain = gainOf(*s, v.volumeScale);
    // Silent voices are skipped only here; advance still moves them, so unmuting picks up at the
    // right place.
    if (gain == 0.0f) continue;
    const AudioClip& clip = *v.clip;
    const VoiceMix m{.samples = clip.samples().data(),
                     .length = clip.frames(),
                     .position = v.position,
                     .step = static_cast<double>(pitchOf(*s)) * clip.sampleRate() / sampleRate,
                     .gain = gain,
                     .loops = !v.oneShot && s->loop};
    if (clip.channels() == 1) {
      mixVoice<1>(m, out, frames);
    } else {
      mixVoice<2>(m, out, frames);
    }
  }
}

}  // namespace engine
