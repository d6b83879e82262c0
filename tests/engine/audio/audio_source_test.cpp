/*
 * Checks when an AudioSource starts, sounds and falls silent, on a simulated clock where a number
 * of frames stands for an exact length of time. A typical test adds a source with a
 * constant-valued clip, plays it, steps the engine and then compares isPlaying, time or the
 * mixer's voice count with a value worked out from the frame length. At the fixture's 60 frames a
 * second a half-second clip lasts 30 frames, so many tests look at frame 29 and again at frame 30.
 * The parameterised suites run one body over several clocks, ways of silencing, unplayable states
 * or scene settings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "tests/engine/audio/audio_test_fixture.h"

#include "engine/core/app_lifecycle.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"

using namespace engine;
using audio_test::AudioTest;
using audio_test::Probe;
using audio_test::wavBytes;

namespace {

// One clock and clip combination. framesPlaying is clipSeconds / (frameSeconds x pitch), rounded
// up to a whole frame: 0.5 s at pitch 1.2 and 60 frames a second gives 25, and 0.51 s at pitch 1
// gives 30.6, so 31.
struct EndCase {
  const char* label;
  double clipSeconds;
  int sampleRate;
  float pitch;
  double frameSeconds;
  int framesPlaying;  // frames after the one that plays, up to and including the last heard
};

class ClipEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

// Played in frame 10's step: the position moves by frame time x pitch at the end of every
// frame, so isPlaying first reads false in frame 10 + length / (frame time x pitch).
TEST_P(ClipEnd, IsPlayingTurnsFalseInTheFrameTheClipsLengthIsReached) {
  const EndCase& c = GetParam();
  // Replaces the engine the fixture's constructor made, so it has to come before any source or
  // object is created.
  makeEngine(c.frameSeconds);
  AudioSource* source = addSource(constantClip(c.clipSeconds, c.sampleRate));
  source->pitch = c.pitch;
  std::uint64_t playedIn = 0;
  std::uint64_t firstSilentFrame = 0;
  bool playingRightAfterPlay = false;
  auto* probe = e().createObject("Probe")->addComponent<Probe>();
  // The source is played and watched from inside a frame's update, as game code would do it, so
  // the frame numbers recorded are those a component sees.
  probe->onUpdateDo = [&] {
    const std::uint64_t frame = e().time().frameCount();
    if (frame == 10) {
      source->play();
      playedIn = frame;
      playingRightAfterPlay = source->isPlaying();
    } else if (playedIn && !firstSilentFrame && !source->isPlaying()) {
      firstSilentFrame = frame;
    }
  };
  // The five spare frames let a clip that ends late still record its frame, so a failure shows how
  // late it was instead of a 0.
  e().runFrames(10 + c.framesPlaying + 5);
  EXPECT_TRUE(playingRightAfterPlay);
  EXPECT_EQ(firstSilentFrame, playedIn + static_cast<std::uint64_t>(c.framesPlaying));
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClipEnd,
    ::testing::Values(EndCase{"HalfSecondAt60Fps", 0.5, 22050, 1.0f, 1.0 / 60, 30},
                      EndCase{"PitchTwoIsHalfAsLong", 0.5, 22050, 2.0f, 1.0 / 60, 15},
                      EndCase{"PitchHalfIsTwiceAsLong", 0.5, 22050, 0.5f, 1.0 / 60, 60},
                      EndCase{"PitchOnePointTwo", 0.5, 22050, 1.2f, 1.0 / 60, 25},
                      EndCase{"HalfSecondAt50Fps", 0.5, 44100, 1.0f, 1.0 / 50, 25},
                      EndCase{"LengthBetweenFramesEndsInTheNextFrame", 0.51, 48000, 1.0f, 1.0 / 60,
                              31}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, ALoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSource* source = addSource(constantClip(0.5));
  source->loop = true;
  source->play();
  // 75 frames are two whole passes of 0.5 s and half of a third, which leaves the position at 0.25
  // s.
  e().runFrames(75);  // 1.25 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
}

TEST_F(AudioTest, MusicPausedInTheBackgroundGoesOnWhereItStood) {
  AudioSource* source = addSource(constantClip(0.5));
  source->loop = true;
  source->play();
  e().runFrames(15);  // 0.25 s played
  // The time away is deliberately no multiple of the clip's length. Had the position moved on
  // through the pause, 0.25 + 3.1 = 3.35 s would wrap to 0.35 s and the check for 0.25 s would
  // fail.
  e().lifecycle().holdFor(engine::ticksFromSeconds(3.1));
  e().runFrames(186);  // 3.1 s away
  EXPECT_FALSE(e().lifecycle().inBackground());
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
  // Six frames are 0.1 s, so the music goes from 0.25 s to 0.35 s once the game is back.
  e().runFrames(6);
  EXPECT_NEAR(source->time(), 0.35, 1e-6);
}

TEST_F(AudioTest, TurningLoopOffLetsThePlayingClipEndAtItsEnd) {
  AudioSource* source = addSource(constantClip(0.5));
  source->loop = true;
  source->play();
  e().runFrames(45);  // 0.75 s: a quarter into the second pass
  source->loop = false;
  // At 0.25 s into the second pass there are 15 frames left. The source still plays after 14 of
  // them and stops with the next, so turning loop off neither cuts the pass short nor adds
  // another.
  e().runFrames(14);
  EXPECT_TRUE(source->isPlaying());
  e().runFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayStartsOverFromTheStart) {
  AudioSource* source = addSource(constantClip(0.5));
  source->play();
  e().runFrames(20);
  // The first play would have ended 10 frames from here. Still playing 29 frames later shows the
  // clip began again, and the single voice shows the second play replaced the first instead of
  // adding to it.
  source->play();
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  e().runFrames(29);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer().voiceCount(*source), 1u);
}

TEST_F(AudioTest, ChangingTheClipLeavesThePlayingOneUntilTheNextPlay) {
  AudioSource* source = addSource(constantClip(0.5, 22050, 0.5f, "first"));
  source->play();
  // The new clip is four times as long, so the end at frame 30 proves that the playing voice keeps
  // the length of the clip it started with as well as its name.
  source->clip.asset = constantClip(2.0, 22050, 0.5f, "second");
  e().runFrames(29);
  EXPECT_EQ(mixer().playingClip(*source)->name(), "first");
  e().runFrames(1);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_EQ(mixer().playingClip(*source)->name(), "second");
}

namespace {
// One way to silence a source. The same test body runs after each, so stopping, disabling,
// deactivating and destroying must all have the same audible result.
struct SilenceCase {
  const char* label;
  std::function<void(AudioSource&)> silence;
};
class Silencing : public AudioTest, public ::testing::WithParamInterface<SilenceCase> {};
}  // namespace

TEST_P(Silencing, EndsTheClipAndItsOneShotsAtOnce) {
  AudioSource* source = addSource(constantClip(2.0));
  source->loop = true;
  source->play();
  // Both sounds last 2 s and the source's clip loops, so neither could end by itself within the
  // few frames the test runs.
  source->playOneShot(*constantClip(2.0));
  e().runFrames(3);
  ASSERT_TRUE(source->isPlaying());
  GetParam().silence(*source);
  // Checked before another frame runs: the silence must not wait for the next step, even where the
  // object or source was just destroyed.
  EXPECT_FALSE(source->isPlaying());
  // Four stereo frames are eight floats. mixNow fills its buffer with -99 beforehand, so the zeros
  // must have been written by the mixer, and exact zeros leave no room for a fading tail.
  EXPECT_EQ(mixNow(4), std::vector<float>(8, 0.0f));
  Handle<AudioSource> kept(source);  // destroyed ways free it with the frame
  e().runFrames(1);
  // The handle reads as empty once the source is freed. In the cases where the source survives, it
  // must still be silent after the frame.
  EXPECT_TRUE(!kept || !kept->isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Silencing,
    ::testing::Values(
        SilenceCase{"Stop", [](AudioSource& s) { s.stop(); }},
        SilenceCase{"DisableTheSource", [](AudioSource& s) { s.setEnabled(false); }},
        SilenceCase{"DeactivateTheObject", [](AudioSource& s) { s.object().setActive(false); }},
        SilenceCase{"DestroyTheObject", [](AudioSource& s) { s.object().destroy(); }},
        SilenceCase{"DestroyTheSource", [](AudioSource& s) { s.engine().destroy(s); }},
        SilenceCase{"StopByOperationName",
                    [](AudioSource& s) { s.engine().types().callOperation(s, "Stop", {}); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, ReenablingASilencedSourceDoesNotResumeIt) {
  AudioSource* source = addSource(constantClip(1.0));
  // Set explicitly so that enabling the source again has every reason to start it. The activation
  // must neither resume the old clip nor play it anew.
  source->playOnAwake = true;
  source->play();
  source->setEnabled(false);
  source->setEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayWithNoClipPlaysNothingAndEndsTheClipBefore) {
  AudioSource* source = addSource(constantClip(1.0));
  source->play();
  // Playing with an empty clip acts as a stop for the clip before: it leaves no voice behind, not
  // even the old one.
  source->clip = {};
  source->play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 0u);
}

namespace {
// A state in which a source must refuse to sound. prepare runs before the play calls, on a source
// that has a valid clip, so the state alone is what prevents the sound.
struct UnplayableCase {
  const char* label;
  std::function<void(AudioSource&)> prepare;
};
class Unplayable : public AudioTest, public ::testing::WithParamInterface<UnplayableCase> {};
}  // namespace

TEST_P(Unplayable, PlayAndOneShotsDoNothing) {
  AudioSource* source = addSource(constantClip(1.0));
  GetParam().prepare(*source);
  source->play();
  source->playOneShot(*constantClip(1.0));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 0u);
  // Two more frames show that the refused requests were dropped and not kept for a later step.
  e().runFrames(2);
  EXPECT_EQ(mixer().voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Unplayable,
    ::testing::Values(
        UnplayableCase{"DisabledSource", [](AudioSource& s) { s.setEnabled(false); }},
        UnplayableCase{"InactiveObject", [](AudioSource& s) { s.object().setActive(false); }},
        UnplayableCase{"InactiveParent",
                       [](AudioSource& s) {
                         // Only the parent is made inactive; the source's own object is not
                         // switched off. What counts is whether the object is active within its
                         // whole hierarchy.
                         SceneObject* parent = s.engine().createObject("Parent");
                         s.object().setParent(parent);
                         parent->setActive(false);
                       }},
        UnplayableCase{"ObjectBeingDestroyed", [](AudioSource& s) { s.object().destroy(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheSourcesClip) {
  AudioSource* source = addSource(constantClip(1.0));
  source->loop = true;
  source->play();
  auto shortShot = constantClip(0.2);
  source->playOneShot(*shortShot, 0.5f);
  source->playOneShot(*shortShot, 0.25f);
  source->playOneShot(*constantClip(0.5));
  // Four voices: the looping clip and three one-shots. Two of those share one clip object, so
  // voices are counted by play and not by clip.
  EXPECT_EQ(mixer().voiceCount(*source), 4u);
  e().runFrames(12);  // 0.2 s: the short ones end
  EXPECT_EQ(mixer().voiceCount(*source), 2u);
  // The count stays at 2 because the restarted clip takes the place of the old one while the
  // half-second shot plays on.
  source->play();  // replaces the clip, leaves the one-shot
  EXPECT_EQ(mixer().voiceCount(*source), 2u);
  e().runFrames(18);  // 0.5 s: the long one-shot ends
  EXPECT_EQ(mixer().voiceCount(*source), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsDoNotCountAsPlaying) {
  // With no clip of its own, the source's one voice can only be the one-shot, which isPlaying
  // leaves out.
  AudioSource* source = addSource(nullptr);
  source->playOneShot(*constantClip(1.0));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().voiceCount(*source), 1u);
}

TEST_F(AudioTest, OneShotsPlayAtTheSourcesPitch) {
  AudioSource* source = addSource(nullptr);
  source->pitch = 2.0f;
  // 0.5 s at pitch 2 lasts 0.25 s, which is 15 frames: still one voice after 14 and none after the
  // next.
  source->playOneShot(*constantClip(0.5));
  e().runFrames(14);
  EXPECT_EQ(mixer().voiceCount(), 1u);
  e().runFrames(1);
  EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioTest, SourcesAddedAtRunTimeWaitToBeAskedEvenWithPlayOnAwake) {
  SceneObject* o = e().createObject("Sound");
  auto* source = o->addComponent<AudioSource>();  // enabled inside the add, with no clip yet
  ASSERT_TRUE(source->playOnAwake);
  // The clip arrives after the activation has passed, so playOnAwake has no later moment at which
  // to act and only an explicit play starts it.
  source->clip.asset = constantClip(1.0);
  e().runFrames(2);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysOnTheFirstActivationOnly) {
  SceneObject* o = e().createObject("Sound");
  // Inactive while the component is added, so the clip can be set before the source's first
  // activation.
  o->setActive(false);
  auto* source = o->addComponent<AudioSource>();
  source->clip.asset = constantClip(1.0);
  EXPECT_FALSE(source->isPlaying());
  o->setActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Deactivating silences the source, and the second activation must not start it again although
  // playOnAwake is still on.
  o->setActive(false);
  o->setActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeOffWaitsForPlay) {
  SceneObject* o = e().createObject("Sound");
  o->setActive(false);
  auto* source = o->addComponent<AudioSource>();
  source->clip.asset = constantClip(1.0);
  // Has to be cleared while the object is inactive, since the activation below is the moment the
  // flag would take effect.
  source->playOnAwake = false;
  o->setActive(true);
  EXPECT_FALSE(source->isPlaying());
}

namespace {
// Settings written into the scene and the playing state expected from them. The clip plays only
// where both playOnAwake and active are true.
struct SceneCase {
  const char* label;
  bool playOnAwake;
  bool active;
  bool playing;
};
class SceneSource : public AudioTest, public ::testing::WithParamInterface<SceneCase> {};
}  // namespace

TEST_P(SceneSource, PlaysWhenLoadedIfSetToPlayOnAwakeAndActive) {
  const SceneCase& c = GetParam();
  // 22050 samples at 22050 Hz make a one-second mono sound. It is written before the scene loads
  // because the scene names it as its clip, by path without the extension.
  assets_.write("Sounds/music.wav", wavBytes(1, 22050, 16, std::vector<float>(22050, 0.1f)));
  Json scene = Json::parse(R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Sounds/music"}]}]})");
  scene["objects"][0]["active"] = c.active;
  scene["objects"][0]["components"][0]["playOnAwake"] = c.playOnAwake;
  ASSERT_TRUE(e().sceneManager().loadSceneFromJson(scene, "Test"));
  auto* source = e().findByPath("Music")->getComponent<AudioSource>();
  // No frame has run since the load, so the source must already be playing when loading returns.
  EXPECT_EQ(source->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneSource,
                         ::testing::Values(SceneCase{"PlayOnAwake", true, true, true},
                                           SceneCase{"NotOnAwake", false, true, false},
                                           SceneCase{"InactiveObject", true, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, PlayByOperationNameStartsTheClip) {
  AudioSource* source = addSource(constantClip(1.0));
  ASSERT_TRUE(e().types().callOperation(*source, "Play", {}));
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PersistentSourcesPlayOnAcrossASceneLoadAndOthersStop) {
  AudioSource* music = addSource(constantClip(5.0), e().createObject("Music"));
  AudioSource* effect = addSource(constantClip(5.0), e().createObject("Effect"));
  // Only the music is marked to outlive its scene; the effect is otherwise set up the same way.
  music->object().markPersistent();
  music->play();
  effect->play();
  effect->playOneShot(*constantClip(5.0));
  e().runFrames(30);
  ASSERT_TRUE(e().sceneManager().loadSceneFromJson(Json::parse(R"({"objects": []})"), "Next"));
  e().runFrames(30);
  EXPECT_TRUE(music->isPlaying());
  // 30 frames before the load and 30 after it make 1.0 s, so the load neither restarts the music
  // nor skips any of it. The one voice left is the music's, which means the effect's clip and
  // one-shot are both gone.
  EXPECT_NEAR(music->time(), 1.0, 1e-9);
  EXPECT_EQ(mixer().voiceCount(), 1u);
}

TEST_F(AudioTest, ASourceDestroyedInItsCreationFrameIsNeverHeard) {
  auto* source = addSource(constantClip(1.0));
  source->play();
  // No frame runs between the play and the destruction, so the mixer must drop the voice by itself
  // before it is next asked for samples.
  source->object().destroy();
  EXPECT_EQ(mixNow(8), std::vector<float>(16, 0.0f));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DescribeShowsWhatPlaysAndWhere) {
  AudioSource* source = addSource(constantClip(1.0, 22050, 0.5f, "ring"));
  nlohmann::json idle;
  source->describe(idle);
  // Compares the whole object, so a key added to describe has to be added here too. An idle source
  // still names its clip.
  EXPECT_EQ(idle, (nlohmann::json{{"playing", false}, {"clip", "ring"}, {"time", 0.0}}));
  source->play();
  e().runFrames(30);
  nlohmann::json playing;
  source->describe(playing);
  EXPECT_EQ(playing["playing"], true);
  EXPECT_EQ(playing["clip"], "ring");
  EXPECT_NEAR(playing["time"].get<double>(), 0.5, 1e-9);
}

TEST_F(AudioTest, TheGameRunsTheSameWithAnAudioDevice) {
  // SDL's dummy driver stands in for a sound card that takes samples at its own pace.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL takes the driver's name from the environment when audio is opened, so the variable is set
  // before the engine is made. It is unset right after because it belongs to the whole process and
  // would reach later tests.
  makeEngine(1.0 / 60, AudioDesc{.openDevice = true});
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(e().service<AudioDevice>(), nullptr);
  EXPECT_TRUE(e().service<AudioDevice>()->isOpen()) << ::testing::PrintToString(logged().lines());
  AudioSource* source = addSource(constantClip(0.5));
  source->play();
  // The same 29 and 30 frames as without a device: a clip's end follows the game's clock and not
  // the pace at which the device takes samples.
  e().runFrames(29);
  EXPECT_TRUE(source->isPlaying());
  e().runFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, WithNoDeviceTheGameRunsSilentAfterOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  makeEngine(1.0 / 60, AudioDesc{.openDevice = true});
  unsetenv("SDL_AUDIODRIVER");
  // The service exists even though the device could not be opened, so callers have to ask isOpen
  // and not just look for the service.
  EXPECT_FALSE(e().service<AudioDevice>()->isOpen());
  EXPECT_EQ(logged().count(LogLevel::Warning, "runs silent"), 1);
  AudioSource* source = addSource(constantClip(0.5));
  source->play();
  e().runFrames(29);
  EXPECT_TRUE(source->isPlaying());
  e().runFrames(1);
  EXPECT_FALSE(source->isPlaying());
}
