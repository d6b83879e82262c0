#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_install.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace audio_test {

/// A RIFF WAV file of integer PCM: samples are interleaved, -1..1.
inline std::string wavBytes(int channels, int sampleRate, int bits,
                            const std::vector<float>& samples) {
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // integer PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate * channels) * bytesPerSample);
  u16(static_cast<std::uint16_t>(channels * static_cast<int>(bytesPerSample)));
  u16(static_cast<std::uint16_t>(bits));
  out += "data";
  u32(dataBytes);
  for (float s : samples) {
    if (bits == 8) {
      out.push_back(static_cast<char>(static_cast<std::uint8_t>(128 + s * 127)));
    } else {
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    }
  }
  return out;
}

/// A component whose per-frame step runs a test's code.
class Probe : public engine::Component {
 public:
  std::function<void()> onUpdateDo;

 protected:
  void onUpdate() override {
    if (onUpdateDo) onUpdateDo();
  }
};

/// An engine on a simulated clock with the audio room installed, its own asset folder and
/// a capture sink.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() { makeEngine(1.0 / 60.0); }

  void makeEngine(double frameSeconds, engine::AudioDesc desc = {}) {
    engine_.reset();
    engine::EngineDesc d;
    d.assetRoot = assets_.path();
    d.dataDir = data_.path();
    d.seed = 1;
    d.loadBuildList = false;
    d.clock = std::make_unique<engine::SimulatedClock>(frameSeconds);
    engine_ = std::make_unique<engine::Engine>(std::move(d));
    logged_ = std::make_shared<engine::CaptureSink>();
    engine_->log().addSink(logged_);
    engine::installAudio(*engine_, desc);
  }

  engine::Engine& e() { return *engine_; }
  engine::CaptureSink& logged() { return *logged_; }
  engine::AudioMixer& mixer() { return *engine_->service<engine::AudioMixer>(); }

  /// A clip holding one value throughout, so mixed amplitudes read as gains.
  static std::shared_ptr<engine::AudioClip> constantClip(double seconds, int sampleRate = 22050,
                                                         float value = 0.5f,
                                                         std::string name = "tone") {
    const auto frames = static_cast<std::size_t>(seconds * sampleRate + 0.5);
    return engine::AudioClip::fromSamples(std::move(name), sampleRate, 1,
                                          std::vector<float>(frames, value));
  }

  /// A source on a new object (or on `on`), not playing until asked.
  engine::AudioSource* addSource(std::shared_ptr<engine::AudioClip> clip,
                                 engine::SceneObject* on = nullptr) {
    engine::SceneObject* o = on ? on : e().createObject("Speaker");
    auto* s = o->addComponent<engine::AudioSource>();
    s->clip.asset = std::move(clip);
    return s;
  }

  /// Interleaved stereo of what plays now, at 48 kHz.
  std::vector<float> mixNow(int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), -99.0f);
    mixer().mix(out.data(), frames, 48000);
    return out;
  }

  kestro_test::TempDir assets_;
  kestro_test::TempDir data_;

 private:
  std::shared_ptr<engine::CaptureSink> logged_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace audio_test
