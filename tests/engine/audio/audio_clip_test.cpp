/*
 * Checks how audio clips come into being: from WAV and Ogg files, through a scene's JSON, and
 * directly from samples. The file tests write bytes under the asset root, load them by a path
 * without extension, and compare the clip or the log. A damaged or missing file must give a null
 * clip and a logged error, whereas unusable raw samples throw. WAV input is built by wavBytes from
 * computed samples; Ogg input is read from data files in the source tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip_loader.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/audio/audio_test_fixture.h"

using namespace engine;
using audio_test::AudioTest;
using audio_test::wavBytes;

namespace {

// A file that cannot be opened gives an empty string rather than a failure here; ClipLoading
// checks for that before it loads. Binary mode keeps the bytes free of line-ending conversion.
std::string readTestData(const std::string& file) {
  std::ifstream in(std::filesystem::path(KESTRO_SOURCE_DIR) / "tests/engine/audio/data" / file,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns channels * frames interleaved values within ±0.5. The channel number shifts the phase,
// so the two channels of a stereo clip differ.
std::vector<float> sineSamples(int channels, int frames) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) out.push_back(0.5f * std::sin(0.05f * i + c));
  }
  return out;
}

// What a file holds and what its clip must report. frames counts one sample per channel, so a
// stereo clip holds twice as many samples as frames.
struct ClipCase {
  const char* label;
  const char* file;  // under the asset root
  std::string bytes;
  int sampleRate;
  int channels;
  std::size_t frames;
};

// Evaluated while the tests are being registered, before any of them runs. The lengths follow from
// frames over rate: 11025 at 22050 Hz is 0.5 s, 4410 at 44100 Hz is 0.1 s.
std::vector<ClipCase> clipCases() {
  return {
      {"Mono16BitWav", "Sounds/beep.wav", wavBytes(1, 22050, 16, sineSamples(1, 11025)), 22050, 1,
       11025},
      {"Stereo16BitWav", "Sounds/beep.wav", wavBytes(2, 44100, 16, sineSamples(2, 4410)), 44100, 2,
       4410},
      {"Mono8BitWav", "Sounds/beep.wav", wavBytes(1, 8000, 8, sineSamples(1, 4000)), 8000, 1, 4000},
      {"MonoOgg", "Sounds/beep.ogg", readTestData("tone_mono.ogg"), 22050, 1, 11025},
      {"StereoOgg", "Sounds/beep.ogg", readTestData("tone_stereo.ogg"), 44100, 2, 11025},
  };
}

class ClipLoading : public AudioTest, public ::testing::WithParamInterface<ClipCase> {};

}  // namespace

TEST_P(ClipLoading, ReadsRateChannelsAndLengthFromTheFile) {
  const ClipCase& c = GetParam();
  ASSERT_FALSE(c.bytes.empty()) << "test data missing";
  assets_.write(c.file, c.bytes);
  // The path has no extension, so the same call must find the .wav in some cases and the .ogg in
  // others.
  std::shared_ptr<AudioClip> clip = e().assets().load<AudioClip>("Sounds/beep");
  ASSERT_NE(clip, nullptr) << logged().lines().back();
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_EQ(clip->sampleRate(), c.sampleRate);
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frames(), c.frames);
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), static_cast<double>(c.frames) / c.sampleRate);
  EXPECT_FALSE(logged().contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipLoading, ::testing::ValuesIn(clipCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, WavSamplesDecodeToTheirValuesPerChannel) {
  // The samples are interleaved: frame 0 is left 0.5 and right -0.25, frame 1 is left 1.0 and
  // right 0.0.
  assets_.write("left_right.wav", wavBytes(2, 48000, 16, {0.5f, -0.25f, 1.0f, 0.0f}));
  auto clip = e().assets().load<AudioClip>("left_right");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->samples().size(), 4u);
  const float expected[] = {0.5f, -0.25f, 1.0f, 0.0f};
  // The tolerance covers 16-bit rounding, whose step is 1/32768, about 0.00003; full scale 1.0 may
  // come back as 32767/32768.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(clip->samples()[i], expected[i], 1e-4) << i;
}

TEST_F(AudioTest, OggSamplesMatchTheLevelsTheEncoderReports) {
  assets_.write("tone.ogg", readTestData("tone_mono.ogg"));
  auto clip = e().assets().load<AudioClip>("tone");
  ASSERT_NE(clip, nullptr);
  // `sox tone_mono.ogg -n stat`: maximum amplitude 0.7195, RMS amplitude 0.4984.
  float peak = 0;
  // Summed in double so that thousands of small squares do not lose precision. The clip is mono,
  // so dividing by frames() below divides by the number of samples.
  double squares = 0;
  for (float s : clip->samples()) {
    peak = std::max(peak, std::abs(s));
    squares += static_cast<double>(s) * s;
  }
  EXPECT_NEAR(peak, 0.7195, 0.002);
  EXPECT_NEAR(std::sqrt(squares / static_cast<double>(clip->frames())), 0.4984, 0.002);
}

namespace {
struct DamagedCase {
  const char* label;
  const char* file;
  std::string bytes;
};

// Each case breaks the file in another way: text in place of audio, no bytes, a cut header, or one
// impossible field. The intact WAV and Ogg are the starting point, so the cut or altered byte is
// the sole difference.
std::vector<DamagedCase> damagedCases() {
  const std::string wav = wavBytes(1, 22050, 16, sineSamples(1, 100));
  const std::string ogg = readTestData("tone_mono.ogg");
  std::string zeroChannels = wav;
  // In a plain WAV the channel count is a 16-bit little-endian number at byte 22, after 12 bytes
  // of RIFF header, 8 of chunk header and 2 of format tag. One channel is stored as 01 00, so
  // clearing the low byte makes it 0.
  zeroChannels[22] = 0;  // fmt channel count
  return {
      {"TextInAWav", "Sounds/broken.wav", "this is not a sound"},
      {"EmptyWav", "Sounds/broken.wav", ""},
      {"WavCutInItsHeader", "Sounds/broken.wav", wav.substr(0, 30)},
      {"WavWithNoChannels", "Sounds/broken.wav", zeroChannels},
      {"TextInAnOgg", "Sounds/broken.ogg", "OggS but not really"},
      {"OggCutInItsHeader", "Sounds/broken.ogg", ogg.substr(0, 100)},
  };
}

class DamagedClip : public AudioTest, public ::testing::WithParamInterface<DamagedCase> {};
}  // namespace

TEST_P(DamagedClip, IsOneLoggedErrorNamingTheFileAndNoClip) {
  assets_.write(GetParam().file, GetParam().bytes);
  EXPECT_EQ(e().assets().load<AudioClip>("Sounds/broken"), nullptr);
  // Exactly one error: if both the decoder and the asset cache reported the same failure, this
  // would catch it. The log is printed to show which lines came.
  ASSERT_EQ(logged().count(LogLevel::Error, ""), 1) << ::testing::PrintToString(logged().lines());
  const std::string line = logged().lines(LogLevel::Error).front();
  EXPECT_NE(line.find("Sounds/broken"), std::string::npos) << line;
  // The line must also hold the name with its extension, which the load path lacks, so that the
  // reader knows which of the two formats was found.
  EXPECT_NE(line.find(GetParam().file), std::string::npos) << line;
  EXPECT_NE(line.find("re-export"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedClip, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, AMissingClipIsLoggedWithTheFilesItLookedFor) {
  EXPECT_EQ(e().assets().load<AudioClip>("Sounds/nothing"), nullptr);
  // Both candidates are named, in the order .wav, then .ogg.
  EXPECT_TRUE(logged().contains(LogLevel::Error, "Sounds/nothing.wav or Sounds/nothing.ogg"));
}

// A path that climbs out with ".." must give no clip and leave an error in the log.
TEST_F(AudioTest, AClipPathCannotLeaveTheAssetRoot) {
  EXPECT_EQ(e().assets().load<AudioClip>("../outside"), nullptr);
  EXPECT_TRUE(logged().contains(LogLevel::Error, ""));
}

TEST_F(AudioTest, ASceneNamesItsSourcesClipByResourcePath) {
  // 2205 frames at 22050 Hz last 0.1 s, the length checked below.
  assets_.write("Sounds/ring.wav", wavBytes(1, 22050, 16, sineSamples(1, 2205)));
  ASSERT_TRUE(e().sceneManager().loadSceneFromJson(
      Json::parse(R"({"objects": [{"name": "Phone", "components": [
      {"type": "AudioSource", "clip": "Sounds/ring", "loop": true, "volume": 0.5,
       "pitch": 1.5, "mute": true, "playOnAwake": false}]}]})"),
      "Test"));
  auto* s = e().findObject("Phone")->getComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  // The scene gives the clip as text; the source must hold the loaded clip by the time the scene
  // load returns.
  ASSERT_TRUE(s->clip);
  EXPECT_EQ(s->clip->name(), "ring");
  EXPECT_DOUBLE_EQ(s->clip->lengthSeconds(), 0.1);
  EXPECT_TRUE(s->loop);
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->mute);
  EXPECT_FALSE(s->playOnAwake);
}

namespace {
struct BadSamples {
  const char* label;
  int sampleRate;
  int channels;
  // The total over all channels, not frames.
  std::size_t samples;
};
class ClipFromSamples : public ::testing::TestWithParam<BadSamples> {};
}  // namespace

// Bad arguments from code throw std::invalid_argument, unlike a bad file, which is logged and
// gives null.
TEST_P(ClipFromSamples, RefusesWhatCannotBePlayed) {
  const BadSamples& c = GetParam();
  EXPECT_THROW(AudioClip::fromSamples("x", c.sampleRate, c.channels, std::vector<float>(c.samples)),
               std::invalid_argument);
}

// Each case has one thing wrong. Twelve samples make two whole frames of six channels, so there
// the channel count itself is refused; eleven samples leave half a frame when split over two.
INSTANTIATE_TEST_SUITE_P(Cases, ClipFromSamples,
                         ::testing::Values(BadSamples{"ZeroRate", 0, 1, 10},
                                           BadSamples{"NegativeRate", -44100, 1, 10},
                                           BadSamples{"NoChannels", 44100, 0, 10},
                                           BadSamples{"FiveOneSurround", 44100, 6, 12},
                                           BadSamples{"HalfAStereoFrame", 44100, 2, 11}),
                         [](const auto& info) { return std::string(info.param.label); });
