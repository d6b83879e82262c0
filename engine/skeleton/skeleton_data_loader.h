#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class SkeletonData;

/// Loads skeleton data from the JSON file at a resource path without extension
/// ("skeletons/demo/demo"), with its sprites. A missing file is null with nothing logged (the
/// caller names what wanted it); a faulty one is null with one error naming the file and the
/// JSON pointer of the fault.
std::shared_ptr<SkeletonData> loadSkeletonData(Engine& engine, const std::string& path);

}  // namespace engine
