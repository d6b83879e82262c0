/*
 * Checks the numbers the mixer writes: gain, summing, channel layout, resampling, and the clip
 * position a mix starts from. Output is interleaved stereo, so n frames fill 2n floats. Mixing
 * reads the voices' positions without moving them; game time moves them, at 60 frames a second
 * through runFrames. A test that mixes right after play() therefore reads the clip from its start.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_test_fixture.h"

using namespace engine;
using audio_test::AudioTest;

namespace {

// The expected value is 0.5 * volume * volumeScale, with volume first held to 0..1:
// VolumeTimesScale gives 0.5 * 0.8 * 0.5 = 0.2.
struct GainCase {
  const char* label;
  float volume;
  float volumeScale;
  bool mute;
  float expected;  // of a one-shot of constant 0.5
};

class MixGain : public AudioTest, public ::testing::WithParamInterface<GainCase> {};

}  // namespace

TEST_P(MixGain, ScalesBothChannelsByVolumeTimesScaleUnlessMuted) {
  const GainCase& c = GetParam();
  AudioSource* source = addSource(nullptr);
  source->volume = c.volume;
  source->mute = c.mute;
  source->playOneShot(*constantClip(1.0, 48000, 0.5f), c.volumeScale);
  // Sixteen frames are 32 floats, and a mono clip must reach the left and right channel at the
  // same level.
  EXPECT_EQ(mixNow(16), std::vector<float>(32, c.expected));
}

// A volume of 3 counts as 1 and gives 0.5; a volume of -1 counts as 0, so it silences the sound
// rather than inverting it.
INSTANTIATE_TEST_SUITE_P(Cases, MixGain,
                         ::testing::Values(GainCase{"Full", 1.0f, 1.0f, false, 0.5f},
                                           GainCase{"HalfVolume", 0.5f, 1.0f, false, 0.25f},
                                           GainCase{"QuarterScale", 1.0f, 0.25f, false, 0.125f},
                                           GainCase{"VolumeTimesScale", 0.8f, 0.5f, false, 0.2f},
                                           GainCase{"Muted", 1.0f, 1.0f, true, 0.0f},
                                           GainCase{"VolumeAboveOneIsOne", 3.0f, 1.0f, false, 0.5f},
                                           GainCase{"NegativeVolumeIsSilent", -1.0f, 1.0f, false,
                                                    0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, OverlappingVoicesAddUp) {
  AudioSource* a = addSource(constantClip(1.0, 48000, 0.25f));
  AudioSource* b = addSource(nullptr);
  a->play();
  // The one-shot joins the clip already playing on the same source instead of replacing it. Its
  // scale of 2 is applied in full, 0.125 * 2 = 0.25, so the scale is not capped at 1 as the volume
  // is.
  a->playOneShot(*constantClip(1.0, 48000, 0.125f), 2.0f);
  b->playOneShot(*constantClip(1.0, 48000, 0.1f), 0.5f);
  const std::vector<float> out = mixNow(4);
  // Three voices from two sources: 0.25 + 0.25 + 0.05 = 0.55.
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.25f + 0.25f + 0.05f);
}

// Left and right have opposite signs, so mixing them together would give 0 and swapping them would
// flip the signs.
TEST_F(AudioTest, StereoClipsKeepTheirChannels) {
  AudioSource* source =
      addSource(AudioClip::fromSamples("lr", 48000, 2, {0.5f, -0.5f, 0.5f, -0.5f}));
  source->play();
  EXPECT_EQ(mixNow(2), (std::vector<float>{0.5f, -0.5f, 0.5f, -0.5f}));
}

namespace {

struct ResampleCase {
  const char* label;
  int clipRate;
  float pitch;
  int outRate;
  // Pitch * clipRate / outRate; for RateAndPitchTogether that is 1.5 * 22050 / 44100 = 0.75.
  double step;  // clip frames per output frame
};

class Resampling : public AudioTest, public ::testing::WithParamInterface<ResampleCase> {};

}  // namespace

// A ramp holds its own frame index (scaled), so each output sample reads back the clip
// position it was taken from.
TEST_P(Resampling, StepsThroughTheClipByPitchTimesTheRateRatio) {
  const ResampleCase& c = GetParam();
  // Long enough for every case: at the largest step, 2, the last of the 64 output frames reads
  // position 126.
  std::vector<float> ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  AudioSource* source = addSource(AudioClip::fromSamples("ramp", c.clipRate, 1, ramp));
  source->pitch = c.pitch;
  source->play();
  std::vector<float> out(2 * 64);
  mixer().mix(out.data(), 64, c.outRate);
  for (int i = 0; i < 64; ++i) {
    // At step 0.5, output frame 1 falls between samples 0 and 0.001 and must read 0.0005. Linear
    // interpolation reproduces a ramp, so a mixer that took the nearest sample would fail here.
    EXPECT_NEAR(out[2 * i], c.step * i / 1000.0, 1e-6) << "frame " << i;
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Resampling,
    ::testing::Values(ResampleCase{"SameRate", 48000, 1.0f, 48000, 1.0},
                      ResampleCase{"PitchTwo", 48000, 2.0f, 48000, 2.0},
                      ResampleCase{"PitchHalfInterpolates", 48000, 0.5f, 48000, 0.5},
                      ResampleCase{"HalfRateClipInterpolates", 24000, 1.0f, 48000, 0.5},
                      ResampleCase{"CdRateClip", 44100, 1.0f, 48000, 44100.0 / 48000.0},
                      ResampleCase{"RateAndPitchTogether", 22050, 1.5f, 44100, 0.75}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, MixingStartsWhereGameTimeHasBroughtTheVoice) {
  std::vector<float> ramp(48000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 48000.0f;
  AudioSource* source = addSource(AudioClip::fromSamples("ramp", 48000, 1, ramp));
  source->play();
  // Six frames of 1/60 s take the voice to clip frame 4800 of 48000, where the ramp holds 0.1.
  e().runFrames(6);  // 0.1 s
  std::vector<float> out(2);
  mixer().mix(out.data(), 1, 48000);
  EXPECT_NEAR(out[0], 0.1f, 1e-5);
  mixer().mix(out.data(), 1, 48000);
  EXPECT_NEAR(out[0], 0.1f, 1e-5) << "mixing does not move the voice";
}

TEST_F(AudioTest, AClipEndingInsideTheMixLeavesSilenceAndALoopWrapsAround) {
  auto clip = AudioClip::fromSamples("four", 48000, 1, {0.1f, 0.2f, 0.3f, 0.4f});
  AudioSource* once = addSource(clip);
  once->play();
  std::vector<float> out = mixNow(6);
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0, 0, 0, 0}));
  // No game time has passed, so the same voice is mixed again from its first sample. Output frames
  // 4 and 5 now wrap to samples 0 and 1 where they were silent before.
  once->loop = true;
  out = mixNow(6);
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.1f, 0.1f,
                                     0.2f, 0.2f}));
}

TEST_F(AudioTest, PitchChangesApplyToWhatIsPlaying) {
  AudioSource* source = addSource(constantClip(1.0));
  source->play();
  e().runFrames(30);  // 0.5 s at pitch 1
  source->pitch = 2.0f;
  // Half a second of clip is left, which pitch 2 uses up in 0.25 s, or 15 frames. After 14 the
  // voice stands at 0.5 + 28/60 = 0.967 s and still plays; the fifteenth brings it to 1.0 s and
  // ends it.
  e().runFrames(14);  // 0.4667 s more
  EXPECT_TRUE(source->isPlaying());
  e().runFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, NonPositivePitchPlaysAtTheLowestPitch) {
  AudioSource* source = addSource(constantClip(1.0));
  source->pitch = -1.0f;
  source->play();
  e().runFrames(60);
  // Sixty frames are one second, so the position in the clip equals the pitch in use. A negative
  // pitch thus moves slowly forward and neither stops nor runs backwards.
  EXPECT_NEAR(source->time(), AudioMixer::kMinPitch, 1e-6);
}
