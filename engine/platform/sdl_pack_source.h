#pragma once

#include <memory>
#include <string>

#include "engine/core/pack_source.h"

namespace engine {

/// A pack read through SDL's file access: on Android SDL_RWFromFile opens a path relative
/// to the package's assets/ folder (the APK is never unpacked), elsewhere a file. Null,
/// with an error logged, when SDL cannot open it.
std::unique_ptr<PackSource> openSdlPack(const std::string& name, Log& log);

}  // namespace engine
