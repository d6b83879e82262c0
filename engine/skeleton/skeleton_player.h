#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class Log;

/// What the skeleton components share: one skeleton posed by one animation state, made
/// from the data the component names. A component owns it.
class SkeletonPlayer {
 public:
  /// Makes the skeleton and state for data (an empty skeleton when null) unless they
  /// already play it. True when it (re)built them. owner names the player in the state's
  /// error messages; it is called only when one is reported.
  bool ensure(const std::shared_ptr<const SkeletonData>& data, Log& log,
              std::function<std::string()> owner);
  /// True when the skeleton plays data already (ensure would do nothing).
  bool plays(const std::shared_ptr<const SkeletonData>& data) const {
    return skeleton_ && data == source_;
  }
  bool ready() const { return skeleton_ != nullptr; }

  /// Valid after ensure().
  Skeleton& skeleton() const { return *skeleton_; }
  AnimationState& state() const { return *state_; }

  /// Advances the tracks, poses the skeleton and updates its bone transforms.
  void advance(float deltaSeconds);
  /// Poses the skeleton at the tracks' current times.
  void pose();

  /// Track 0's animation name, or "" when it plays nothing.
  std::string currentName() const;
  /// {"animation", "loop", "time"} of track 0, for scene dumps.
  void describe(nlohmann::json& out) const;

 private:
  std::shared_ptr<const SkeletonData> source_;  // as given; may be null
  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
