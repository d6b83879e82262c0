#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

/// Loads the clip at a resource path without extension ("Sounds/ring" finds ring.wav, then
/// ring.ogg). A missing or damaged file is one logged error naming the path and the fix,
/// and null. The clip's name is the file name without extension.
std::shared_ptr<AudioClip> loadAudioClip(const Resources& resources, Log& log,
                                         std::string_view path);

}  // namespace engine
