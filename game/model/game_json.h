#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/model/multilanguage_records.h"

namespace game {

/// A packaged JSON resource holding a version, a name and elements of record type T (read
/// by a readJsonRecord overload for T). Built from a resource path; every ".json" in the
/// path is removed first. A missing or unfitting file is logged and reads as empty.
template <class T>
class GameJSON {
 public:
  GameJSON(engine::Engine& engine, std::string_view path) : log_(engine.log()) {
    std::string name(path);
    for (std::size_t at = name.find(".json"); at != std::string::npos; at = name.find(".json"))
      name.erase(at, 5);
    static constexpr std::string_view kJson[] = {".json"};
    auto text = engine.resources().loadText(name, kJson);
    if (!text) {
      log_.error("GameJSON: no resource \"" + name + "\" (.json) under the asset root");
      return;
    }
    dataText_ = std::move(*text);
    if (auto parsed = parse(dataText_, name, log_)) frame_ = std::move(*parsed);
  }

  /// Reads text as the wrapper record; nullopt and a logged error when it does not fit.
  static std::optional<GeneralJsonFrame<T>> parse(std::string_view text,
                                                  std::string_view sourceName, engine::Log& log) {
    return parseJsonRecord<GeneralJsonFrame<T>>(text, sourceName, log);
  }

  const std::string& getName() const { return frame_.name; }
  const std::string& getVersion() const { return frame_.version; }
  const std::vector<T>& getElements() const { return frame_.elements; }
  /// The element at index; null and a logged error when there is none.
  const T* getElement(int index) const {
    if (index < 0 || index >= static_cast<int>(frame_.elements.size())) {
      log_.error("GameJSON \"" + frame_.name + "\": no element " + std::to_string(index) +
                 " among " + std::to_string(frame_.elements.size()));
      return nullptr;
    }
    return &frame_.elements[static_cast<std::size_t>(index)];
  }
  /// Writes the resource's text to the log.
  void print() const { log_.info(dataText_); }

 private:
  engine::Log& log_;
  std::string dataText_;
  GeneralJsonFrame<T> frame_;
};

}  // namespace game
