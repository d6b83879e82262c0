/*
 * Checks which parental gate GrownUpsCorner::open() opens: the corner's own when it has one,
 * otherwise the MainModel's, and with neither it logs an error.
 */
#include <gtest/gtest.h>

#include "game/app/main_model.h"
#include "game/model/grown_ups_corner.h"
#include "game/model/parental_control.h"
#include "tests/support/game_test_engine.h"

using game::GrownUpsCorner;
using game::MainModel;
using game::ParentalControl;

namespace {

// The object is switched off before the component is added, so the gate starts hidden and it takes
// open() to show it.
ParentalControl* hiddenGate(kestro_test::GameTestEngine& e, const std::string& name) {
  engine::SceneObject* panel = e->createObject(name);
  panel->setActive(false);
  return panel->addComponent<ParentalControl>();
}

}  // namespace

TEST(GrownUpsCorner, WithoutAGateOfItsOwnOpensTheMainModelsGate) {
  kestro_test::GameTestEngine e;
  ParentalControl* gate = hiddenGate(e, "Gate");
  // The corner is given no reference to the model, so it has to find this gate by itself.
  e->createObject("Model")->addComponent<MainModel>()->parentalControl = gate;
  auto* corner = e->createObject("Corner")->addComponent<GrownUpsCorner>();
  corner->open();
  EXPECT_TRUE(gate->isOpen());
}

TEST(GrownUpsCorner, ItsOwnGateComesBeforeTheMainModelsAndWithNeitherItLogs) {
  kestro_test::GameTestEngine e;
  ParentalControl* own = hiddenGate(e, "Own");
  auto* corner = e->createObject("Corner")->addComponent<GrownUpsCorner>();
  // Has to run while no MainModel exists and the corner has no gate; the objects created below
  // would end that state.
  corner->open();
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "no parental gate"));
  ParentalControl* models = hiddenGate(e, "Models");
  e->createObject("Model")->addComponent<MainModel>()->parentalControl = models;
  corner->gate = own;
  // The same corner is asked again after its failed attempt: it picks the gate on each open() and
  // does not hold on to the first result.
  corner->open();
  EXPECT_TRUE(own->isOpen());
  EXPECT_FALSE(models->isOpen());
}
