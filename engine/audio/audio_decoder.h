#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

/// A decoded clip, or why there is none.
struct DecodedClip {
  std::shared_ptr<AudioClip> clip;
  std::string error;  // set when clip is null
};

/// Decodes a RIFF WAV file held in memory (PCM 8/16/24/32-bit, float, ADPCM, a-law, mu-law)
/// into float frames; more than two channels are folded to stereo. Safe on any thread.
DecodedClip decodeWav(std::span<const std::byte> bytes, std::string name);

/// Decodes an Ogg Vorbis file held in memory into float frames; more than two channels
/// keep the first two. Safe on any thread.
DecodedClip decodeOgg(std::span<const std::byte> bytes, std::string name);

}  // namespace engine
