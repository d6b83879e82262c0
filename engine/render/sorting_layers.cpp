/*
 * Turns layer names into positions in one ordered list, which sort keys then compare as numbers.
 * load() collects the file's names in a local list and hands them to setNames() after every entry
 * has passed, so a bad entry halfway leaves the current list whole. index() searches that list and
 * remembers the unknown names it has reported.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

SortingLayers::SortingLayers(Log& log)
    : log_(log), names_{"Default", "Background", "Game", "Foreground", "UI"} {}

void SortingLayers::load(const Resources& resources) {
  static constexpr std::string_view kExt[] = {".json"};
  const auto text = resources.loadText("sorting_layers", kExt);
  if (!text) return;
  // With exceptions turned off, a syntax error gives a discarded value; is_object() is false for
  // it, so it reaches the same error as a wrong shape.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  std::vector<std::string> names;
  bool ok = j.is_object() && j.contains("layers") && j["layers"].is_array() && !j["layers"].empty();
  if (ok) {
    for (const auto& n : j["layers"]) {
      if (!n.is_string() || n.get<std::string>().empty()) {
        ok = false;
        break;
      }
      names.push_back(n.get<std::string>());
    }
  }
  if (!ok) {
    log_.error(
        "sorting_layers.json: expected {\"layers\": [\"Default\", ...]} with a non-empty list "
        "of layer names; keeping the default layers");
    return;
  }
  setNames(std::move(names));
}

void SortingLayers::setNames(std::vector<std::string> names) {
  if (names.empty()) return;
  names_ = std::move(names);
  // A new list may lack other names, so each unknown name may be reported afresh.
  reportedUnknown_.clear();
}

bool SortingLayers::contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::index(std::string_view name) {
  if (auto it = std::find(names_.begin(), names_.end(), name); it != names_.end()) {
    // In the built-in list "Game" gives 2.
    return static_cast<int>(it - names_.begin());
  }
  if (!reportedUnknown_.contains(name)) {
    reportedUnknown_.emplace(name);
    log_.warning("unknown sorting layer \"" + std::string(name) +
                 "\"; drawing on \"Default\". Add it to assets/sorting_layers.json or use one "
                 "of the listed layers");
  }
  auto def = std::find(names_.begin(), names_.end(), "Default");
  return def == names_.end() ? 0 : static_cast<int>(def - names_.begin());
}

}  // namespace engine
