#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "tests/engine/audio/audio_test_fixture.h"

namespace music_test {

/// A quiet mono clip of the given length at a low rate, enough for the mixer to play.
inline engine::AssetRef<engine::AudioClip> clip(const std::string& name, double seconds) {
  const int rate = 1000;
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)), 0.1f);
  return {name, engine::AudioClip::fromSamples(name, rate, 1, std::move(samples))};
}

/// The same clip as a 16-bit WAV file's bytes, for scenes that load it from the assets.
inline std::string wav(double seconds) {
  return audio_test::wavBytes(1, 1000, 16,
                              std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}

}  // namespace music_test
