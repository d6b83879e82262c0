/*
 * Covers two helpers that play a sound and then clean up after themselves. AutoDestroyAudio makes
 * a separate root object for its clip on its first frame, so that the sound outlives the button
 * but not the scene; SoundTransition plays from its own object, which becomes persistent and
 * outlives a scene load. The clip is set before the first step and playing is asked for after it.
 * Removal is watched through object handles, which turn false once the object is gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "game/model/auto_destroy_audio.h"
#include "game/model/auto_destroy_audio_object.h"
#include "game/model/sound_transition.h"
#include "tests/game/model/music_test_support.h"
#include "tests/support/game_test_engine.h"

using engine::AudioSource;
using engine::Json;
using engine::SceneObject;
using game::AutoDestroyAudio;
using game::SoundTransition;
using kestro_test::GameTestEngine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class SoundHelpersTest : public ::testing::Test {
 protected:
  SceneObject* find(const char* name) { return t->findObject(name); }
  AutoDestroyAudio& oneShot(engine::AssetRef<engine::AudioClip> clip) {
    AutoDestroyAudio* a = t->createObject("Button")->addComponent<AutoDestroyAudio>();
    // Set before any frame runs, because the first frame names the sound's object after the clip.
    a->audioClip = std::move(clip);
    return *a;
  }
  void loadOtherScene() {
    ASSERT_TRUE(t->sceneManager().loadSceneFromJson(
        Json::parse(R"({"objects": [{"name": "Next"}]})"), "Next"));
  }

  GameTestEngine t;
};

TEST_F(SoundHelpersTest, AOneShotSoundObjectIsGoneTheFrameAfterItsClipEnds) {
  AutoDestroyAudio& button = oneShot(music_test::clip("pop", 0.5));
  t->step();  // its first frame makes the sound's object
  SceneObject* sound = find("pop");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->parent(), nullptr);
  EXPECT_FALSE(sound->isPersistent());
  const double start = t->time().time();
  button.Play();
  // The button itself may go at once: the sound outlives it.
  t->destroy(button.object());
  // The loop below watches the handle, since the raw pointer must not be used once the object is
  // removed; the time limit ends the wait if that never happens.
  const auto handle = sound->handle();
  while (handle && t->time().time() < start + 2) t->step();
  EXPECT_FALSE(handle);
  // Voices move on at the end of a frame: the clip has ended after the frame that reaches
  // start + 0.5, and the next frame's step sees it and removes the object.
  EXPECT_NEAR(t->time().time(), start + 0.5 + kFrameSeconds, 1e-9);
}

TEST_F(SoundHelpersTest, AOneShotWithoutAClipIsNamedNoneAndGoesTheFrameAfterPlay) {
  AutoDestroyAudio& button = oneShot({});
  t->step();
  // With no clip to take a name from, the object is still made, and Play() has nothing to wait
  // for.
  SceneObject* sound = find("none");
  ASSERT_NE(sound, nullptr);
  const auto handle = sound->handle();
  button.Play();
  t->step();
  EXPECT_FALSE(handle);
}

TEST_F(SoundHelpersTest, AOneShotNeverPlayedStaysUntilTheSceneGoes) {
  oneShot(music_test::clip("pop", 0.5));
  t->step();
  const auto handle = find("pop")->handle();
  // Four times the length of the clip: an object that was never played must not be taken for one
  // that has finished.
  t->runFor(2);
  EXPECT_TRUE(handle);
  loadOtherScene();
  t->step();
  EXPECT_FALSE(handle);
}

TEST_F(SoundHelpersTest, DestroyRemovesTheSoundObjectEvenWhilePlaying) {
  AutoDestroyAudio& button = oneShot(music_test::clip("pop", 5));
  t->step();
  const auto handle = find("pop")->handle();
  button.Play();
  button.destroy();
  // Repeated calls are accepted, both in the same frame and, further down, after the object is
  // gone.
  button.destroy();
  t->step();
  EXPECT_FALSE(handle);
  button.destroy();
}

TEST_F(SoundHelpersTest, AOneShotDoesNotOutliveASceneLoad) {
  // A clip of 5 seconds cannot end within these few frames, so only the scene load can remove the
  // object.
  AutoDestroyAudio& button = oneShot(music_test::clip("pop", 5));
  t->step();
  const auto handle = find("pop")->handle();
  button.Play();
  t->step();
  loadOtherScene();
  t->step();
  EXPECT_FALSE(handle);
}

TEST_F(SoundHelpersTest, ATransitionSoundPlaysOnAcrossASceneLoadAndThenRemovesItself) {
  SceneObject* o = t->createObject("Whoosh");
  SoundTransition* transition = o->addComponent<SoundTransition>();
  // The step that follows turns this clip into an AudioSource on the same object, silent at first.
  transition->sound = music_test::clip("whoosh", 1);
  t->step();
  const auto handle = o->handle();
  AudioSource* source = o->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->isPlaying()) << "silent until asked";
  const double start = t->time().time();
  transition->playSound();
  t->runFrames(10);
  loadOtherScene();
  ASSERT_TRUE(handle);
  EXPECT_TRUE(source->isPlaying());
  // The position still matches the ten frames played, so the load neither restarted nor paused the
  // sound.
  EXPECT_NEAR(source->time(), 10 * kFrameSeconds, 1e-6);
  while (handle && t->time().time() < start + 3) t->step();
  EXPECT_FALSE(handle);
  // The clip lasts one second and its end is noticed on the next frame, as with the one-shot
  // sound.
  EXPECT_NEAR(t->time().time(), start + 1 + kFrameSeconds, 1e-9);
}

TEST_F(SoundHelpersTest, ATransitionSoundWithoutASoundStaysAndPlaysNothing) {
  SceneObject* o = t->createObject("Whoosh");
  SoundTransition* transition = o->addComponent<SoundTransition>();
  t->step();
  transition->playSound();
  t->runFrames(5);
  EXPECT_TRUE(o->handle());
  EXPECT_EQ(o->getComponent<AudioSource>(), nullptr);
  // With nothing to play, the object is not made persistent either, so it would not linger after
  // its scene.
  EXPECT_FALSE(o->isPersistent());
}

TEST_F(SoundHelpersTest, SetSoundAddsASilentSourceForEachCallAndPlaysTheLast) {
  SceneObject* o = t->createObject("Whoosh");
  SoundTransition* transition = o->addComponent<SoundTransition>();
  // No sound is set during this first frame, so it adds no source and the two counted below come
  // from the setSound() calls.
  t->step();
  transition->setSound(music_test::clip("first", 1));
  transition->setSound(music_test::clip("second", 1));
  int sources = 0;
  for (const auto& c : o->components()) sources += dynamic_cast<AudioSource*>(c.get()) ? 1 : 0;
  EXPECT_EQ(sources, 2);
  EXPECT_EQ(transition->sound->name(), "second");
  transition->playSound();
  auto* mixer = t->service<engine::AudioMixer>();
  ASSERT_NE(mixer, nullptr);
  // Both sources exist, but a single voice shows that the earlier one stays silent.
  EXPECT_EQ(mixer->voiceCount(), 1u);
}

}  // namespace
