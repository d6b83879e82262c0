/*
 * Decodes a WAV image in memory with SDL: SDL_LoadWAV_RW unpacks the file, then an SDL audio
 * stream converts the samples to native float with at most two channels. The sample rate is kept,
 * since the mixer resamples at playback. Each SDL resource is released on every return path, and
 * failures come back as text in DecodedClip.
 */
#include <SDL.h>

#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine {
namespace {

// Frees the buffer SDL allocates on success; after a failed load data is null, which SDL_FreeWAV
// ignores.
struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

DecodedClip wavFailure(std::string message) {
  return {nullptr, std::move(message)};
}

}  // namespace

DecodedClip decodeWav(std::span<const std::byte> bytes, std::string name) {
  // SDL takes the size as an int.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return wavFailure("file too large");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return wavFailure(SDL_GetError());
  SDL_AudioSpec spec{};
  WavBuffer wav;
  Uint32 length = 0;
  // With freesrc set SDL closes rw itself, also on failure.
  if (!SDL_LoadWAV_RW(rw, /*freesrc=*/1, &spec, &wav.data, &length)) {
    return wavFailure(std::string("not a readable WAV file (") + SDL_GetError() + ")");
  }
  if (spec.freq <= 0 || spec.channels == 0) return wavFailure("WAV header names no sample rate");
  const int channels = spec.channels > 2 ? 2 : spec.channels;
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                         static_cast<Uint8>(channels), spec.freq));
  if (!stream)
    return wavFailure(std::string("unsupported WAV sample format (") + SDL_GetError() + ")");
  // Without the flush the stream may hold back the last samples while it waits for more input.
  if (SDL_AudioStreamPut(stream.get(), wav.data, static_cast<int>(length)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    return wavFailure(std::string("cannot convert the WAV samples (") + SDL_GetError() + ")");
  }
  const int available = SDL_AudioStreamAvailable(stream.get());
  std::vector<float> samples(static_cast<std::size_t>(available) / sizeof(float));
  const int got = SDL_AudioStreamGet(stream.get(), samples.data(), available);
  if (got < 0)
    return wavFailure(std::string("cannot convert the WAV samples (") + SDL_GetError() + ")");
  samples.resize(static_cast<std::size_t>(got) / sizeof(float));
  // fromSamples throws on a partial frame, so a leftover is cut: 5 stereo samples become 4.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  return {AudioClip::fromSamples(std::move(name), spec.freq, channels, std::move(samples)), {}};
}

}  // namespace engine
