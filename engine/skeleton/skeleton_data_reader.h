#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/json_reader.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

/// A fault in a skeleton file, at a JSON pointer ("/animations/wave/bones/arm/rotate/2").
using SkeletonDataError = JsonDataError;

/// Finds a sprite by resource path for an attachment at a JSON pointer; returns null (after
/// reporting it) when there is none.
using SpriteLookup =
    std::function<std::shared_ptr<Sprite>(const std::string& path, const std::string& pointer)>;

/// Reads skeleton data from its JSON form (see engine/skeleton/FORMAT.md). Throws
/// SkeletonDataError at the first fault. sprites may be empty when no attachment uses one.
std::shared_ptr<SkeletonData> parseSkeletonData(const Json& json, std::string name,
                                                const SpriteLookup& sprites = {});

}  // namespace engine
