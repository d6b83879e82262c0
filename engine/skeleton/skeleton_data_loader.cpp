/*
 * Reads a skeleton file's text, parses it as JSON and has parseSkeletonData build the data, with
 * sprites drawn from the engine's asset cache. Bad syntax or bad content gives null, while a
 * sprite that is not found leaves the rest of the skeleton intact.
 */
#include "engine/skeleton/skeleton_data_loader.h"

#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/skeleton/skeleton_data_reader.h"

namespace engine {

std::shared_ptr<SkeletonData> loadSkeletonData(Engine& engine, const std::string& path) {
  static constexpr std::array<std::string_view, 1> kExtensions = {".json"};
  const std::optional<std::string> text = engine.resources().loadText(path, kExtensions);
  if (!text) return nullptr;
  const std::string file = "skeleton file \"" + path + ".json\"";
  std::string error;
  const std::optional<Json> json = parseJson(*text, error);
  if (!json) {
    engine.log().error("The " + file + " " + error +
                       "; the skeleton was not loaded. Check it with a JSON validator.");
    return nullptr;
  }
  Log& log = engine.log();
  AssetCache& assets = engine.assets();
  // Captures locals by reference, so it must not be kept beyond this call.
  SpriteLookup sprites = [&](const std::string& spritePath, const std::string& pointer) {
    std::shared_ptr<Sprite> sprite;
    // Without a sprite loader the pointer stays null and is reported like a sprite not found.
    if (assets.hasLoader<Sprite>()) sprite = assets.load<Sprite>(spritePath);
    if (!sprite) {
      log.error("The " + file + " at " + pointer + " names the sprite \"" + spritePath +
                "\", which is not under the asset root; that attachment draws nothing.");
    }
    return sprite;
  };
  // Only SkeletonDataError is turned into a log line; other exceptions pass through.
  try {
    return parseSkeletonData(*json, path, sprites);
  } catch (const SkeletonDataError& e) {
    log.error("The " + file + " at " + e.where() + ": " + e.what() +
              "; the skeleton was not loaded.");
    return nullptr;
  }
}

}  // namespace engine
