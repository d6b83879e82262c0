#include "engine/runner/install_rooms.h"

namespace engine {

void installRooms(Engine& /*engine*/, const RunOptions& /*options*/) {}

bool requestScreenshot(Engine& engine, const std::filesystem::path& file) {
  engine.log().error("Cannot write the screenshot \"" + file.string() +
                     "\": this build has no renderer");
  return false;
}

bool startInputScript(Engine& engine, const std::filesystem::path& file) {
  engine.log().error("Cannot replay \"" + file.string() + "\": this build has no input room");
  return false;
}

}  // namespace engine
