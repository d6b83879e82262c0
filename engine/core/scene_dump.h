#pragma once

#include "engine/core/field_codec.h"

namespace engine {

class Engine;

/// The loaded scene tree as JSON, for designers, testers and scripts: every object's path,
/// name, tag, active flags and transform, and each component's type, registered fields
/// and public state.
Json dumpScenes(Engine& engine);

}  // namespace engine
