// Mixing 32 overlapping voices (mono and stereo clips at several rates and pitches) into
// one second of 48 kHz stereo, in the 800-frame slices a 60 fps game feeds the device.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_install.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

// Gives 32 looping sources their own generated two-second sine clips and times the mixer turning
// them into one second of output. Setup happens once, outside the timed loop; each iteration then
// alternates mix and advance 60 times. The mixer is not reset between iterations, so its state
// carries over from one to the next.
std::shared_ptr<engine::AudioClip> tone(int sampleRate, int channels, float hz) {
  std::vector<float> samples;
  for (int i = 0; i < 2 * sampleRate; ++i) {
    const float s = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i) / sampleRate);
    for (int c = 0; c < channels; ++c) samples.push_back(s);
  }
  return engine::AudioClip::fromSamples("tone", sampleRate, channels, std::move(samples));
}

void mixThirtyTwoVoicesForOneSecond(benchmark::State& state) {
  engine::EngineDesc desc;
  desc.loadBuildList = false;
  engine::Engine e(std::move(desc));
  engine::installAudio(e);
  const int rates[] = {22050, 44100, 48000};
  for (int i = 0; i < 32; ++i) {
    auto* source = e.createObject("Voice")->addComponent<engine::AudioSource>();
    // The two remainders cycle through all six rate and channel pairs: voice 31 gets a 44100 Hz
    // stereo clip of an 840 Hz tone.
    source->clip.asset = tone(rates[i % 3], 1 + i % 2, 220.0f + 20.0f * i);
    source->loop = true;
    source->pitch = 0.9f + 0.01f * static_cast<float>(i);
    source->volume = 0.5f;
    source->play();
  }
  auto& mixer = *e.service<engine::AudioMixer>();
  constexpr int kSampleRate = 48000;
  constexpr int kSlice = kSampleRate / 60;
  std::vector<float> out(2 * kSlice);
  for (auto _ : state) {
    for (int slice = 0; slice < 60; ++slice) {
      mixer.mix(out.data(), kSlice, kSampleRate);
      mixer.advance(1.0 / 60.0);
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
  }
  // An item is one output frame, 60 * 800 = 48,000 an iteration, so items per second divided by
  // 48,000 gives the multiple of real time.
  state.SetItemsProcessed(state.iterations() * kSampleRate);
  state.counters["voices"] = static_cast<double>(mixer.voiceCount());
}

}  // namespace

BENCHMARK(mixThirtyTwoVoicesForOneSecond)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
