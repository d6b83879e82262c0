#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"

namespace music_test {

/// A quiet mono clip of the given length at a low rate, enough for the mixer to play.
inline engine::AssetRef<engine::AudioClip> clip(const std::string& name, double seconds) {
  const int rate = 1000;
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)), 0.1f);
  return {name, engine::AudioClip::fromSamples(name, rate, 1, std::move(samples))};
}

/// The same clip as a 16-bit WAV file's bytes, for scenes that load it from the assets.
inline std::string wav(double seconds) {
  const int rate = 1000;
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) u16(3000);
  return out;
}

}  // namespace music_test
