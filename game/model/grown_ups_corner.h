#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class ParentalControl;

/// The grown-ups' corner: open() puts the parental gate in front of a panel of grown-up
/// settings (languages, the privacy policy) and shows the panel once the gate is solved.
/// Its gate is the main model's unless one is set.
class GrownUpsCorner : public engine::Component {
 public:
  engine::Handle<ParentalControl> gate;
  engine::Handle<engine::SceneObject> panel;

  /// Opens the gate; solving it shows the panel.
  void open();
  /// Hides the panel.
  void closePanel();

  static void registerType(engine::TypeRegistry& types);

 private:
  ParentalControl* resolveGate() const;
};

}  // namespace game
