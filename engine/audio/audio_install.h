#pragma once

#include "engine/audio/audio_device.h"

namespace engine {

class Engine;

/// How the audio room starts.
struct AudioDesc {
  /// Open the sound card. Off for headless runs and tests: everything else behaves the
  /// same without it, only silent.
  bool openDevice = false;
};

/// Registers "AudioSource" (fields clip, loop, volume, pitch, mute, playOnAwake; operations
/// "Play", "Stop"), the AudioClip loader (resource path -> .wav or .ogg), the AudioMixer
/// service (and the AudioDevice one when asked) and the end-of-frame step that moves every
/// voice on by the frame's game time after feeding the device. Call once per engine.
void installAudio(Engine& engine, const AudioDesc& desc = {});

}  // namespace engine
