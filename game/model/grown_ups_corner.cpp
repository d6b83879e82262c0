/*
 * Shows a panel only after a parental gate is solved: open() finds the gate, hangs the panel's
 * activation on its completion and then opens it.
 */
#include "game/model/grown_ups_corner.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "game/helpers/shared_service.h"
#include "game/model/app_parental_gate.h"
#include "game/model/parental_control.h"

namespace game {

// Looked up on each call, as the app's gate can appear later than this component. The corner's own
// gate wins; the result may still be null.
ParentalControl* GrownUpsCorner::resolveGate() const {
  if (ParentalControl* g = gate.get()) return g;
  const AppParentalGate& app = sharedService<AppParentalGate>(engine());
  return app.find ? app.find() : nullptr;
}

void GrownUpsCorner::open() {
  ParentalControl* g = resolveGate();
  if (!g) {
    engine().log().error("GrownUpsCorner on \"" + object().path() +
                         "\": no parental gate (set gate, or start from the intro so that "
                         "MainModel has one)");
    return;
  }
  // Leaves before callbacks are added, so a second tap on an open gate does not register them
  // twice.
  if (g->isOpen()) return;
  // The gate may belong to the main model and outlive this corner, hence whileAlive.
  g->addCompleteCallback(engine::whileAlive(*this, [this] {
    if (engine::SceneObject* p = panel.get()) p->setActive(true);
  }));
  g->addCloseCallback([] {});
  g->openUnlockPanel();
}

void GrownUpsCorner::closePanel() {
  if (engine::SceneObject* p = panel.get()) p->setActive(false);
}

void GrownUpsCorner::registerType(engine::TypeRegistry& types) {
  using T = GrownUpsCorner;
  types.add<T>("GrownUpsCorner")
      .field("gate", &T::gate)
      .field("panel", &T::panel)
      .operation("open", &T::open)
      .operation("closePanel", &T::closePanel);
}

}  // namespace game
