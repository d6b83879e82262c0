#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"
#include "engine/core/scene.h"

namespace engine {

class Engine;

/// Builds a scene from scene data. The scene comes back complete but not yet loaded: no
/// step of its components has run. A fault anywhere refuses the whole file with one log
/// error naming the file and the JSON pointer of the fault.
///
/// Data: {"objects": [Object...]}; Object: {"name", "tag", "active", "position",
/// "rotation" (euler degrees), "scale", "components": [{"type": "Name", "enabled",
/// field: value...}], "children": [Object...]}. References name objects by path from a
/// root of the same scene ("Canvas/Keypad/Key1"); assets by resource path.
class SceneBuilder {
 public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}

  std::unique_ptr<Scene> buildFromText(std::string_view text, const std::string& name,
                                       int buildIndex, const std::string& fileForErrors);
  std::unique_ptr<Scene> build(const Json& data, const std::string& name, int buildIndex,
                               const std::string& fileForErrors);

 private:
  Engine& engine_;
};

}  // namespace engine
