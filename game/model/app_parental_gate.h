#pragma once

#include <functional>

namespace game {

class ParentalControl;

/// Where the app keeps its parental gate, an engine service: the main model (in app/, above
/// this folder) says how to find it when it becomes the model, so that the model's folder
/// never reaches up into app/.
struct AppParentalGate {
  /// The app's gate now, or null; empty until a main model was made.
  std::function<ParentalControl*()> find;
};

}  // namespace game
