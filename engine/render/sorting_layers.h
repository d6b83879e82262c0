#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Resources;

/// The project-wide list of named sorting layers; a lower index draws first. Defaults to
/// Default, Background, Game, Foreground, UI; assets/sorting_layers.json
/// {"layers": [...]} replaces the list when present.
class SortingLayers {
 public:
  explicit SortingLayers(Log& log);

  /// Reads "sorting_layers" from the resources when it exists; a broken file is logged
  /// and the defaults stay.
  void load(const Resources& resources);
  void setNames(std::vector<std::string> names);
  const std::vector<std::string>& names() const { return names_; }
  /// The index of a layer; an unknown name is logged once and counts as "Default" (or the
  /// first layer when there is no Default).
  int index(std::string_view name);
  bool contains(std::string_view name) const;

 private:
  Log& log_;
  std::vector<std::string> names_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
