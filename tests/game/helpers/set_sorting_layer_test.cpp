/*
 * Checks that SetSortingLayer copies its layer name and order to a sprite renderer on the first
 * frame, and again when SetLayer is called. The renderer is either the one assigned or, when none
 * is, the one on the same object. Most tests build objects in code and step once; the last one
 * loads the same setup from scene JSON. Missing renderers and unlisted layers are checked through
 * the captured log.
 */
#include "game/helpers/set_sorting_layer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "game/helpers/helpers_types.h"
#include "game/helpers/sorting_layer_utility.h"
#include "game/helpers/tags_and_layers.h"
#include "tests/support/test_engine.h"

using engine::LogLevel;
using engine::SpriteRenderer;
using game::SetSortingLayer;

namespace {

class SetSortingLayerTest : public ::testing::Test {
 protected:
  // The engine needs the layer service, and the registered types let scene JSON name components
  // and callOperation find SetLayer by its name.
  SetSortingLayerTest() {
    e->addService(std::make_unique<engine::SortingLayers>(e->log()));
    e->types().add<SpriteRenderer>("SpriteRenderer");
    game::registerHelpersTypes(*e);
  }
  kestro_test::TestEngine e;
};

TEST_F(SetSortingLayerTest, PlacesItsOwnRendererOnItsFirstFrame) {
  engine::SceneObject* o = e->createObject("Bubble");
  auto* renderer = o->addComponent<SpriteRenderer>();
  auto* setter = o->addComponent<SetSortingLayer>();
  setter->MySortingLayer = "UI";
  setter->MySortingOrderInLayer = 5;
  // Assigning the fields changes nothing yet; the renderer is only touched once a frame runs.
  EXPECT_EQ(renderer->sortingLayerName, "Default");
  e->step();
  EXPECT_EQ(renderer->sortingLayerName, "UI");
  EXPECT_EQ(renderer->orderInLayer, 5);
  // The reference was left empty, and the component has filled it with the renderer it found on
  // its own object.
  EXPECT_EQ(setter->MyRenderer.get(), renderer);
}

TEST_F(SetSortingLayerTest, PlacesTheChosenRendererAndLeavesItsOwnAlone) {
  engine::SceneObject* o = e->createObject("Setter");
  auto* own = o->addComponent<SpriteRenderer>();
  auto* other = e->createObject("Other")->addComponent<SpriteRenderer>();
  auto* setter = o->addComponent<SetSortingLayer>();
  // The object has a renderer of its own as well, so this shows that an assigned one takes
  // precedence.
  setter->MyRenderer = other;
  setter->MySortingLayer = "Foreground";
  setter->MySortingOrderInLayer = -2;
  e->step();
  EXPECT_EQ(other->sortingLayerName, "Foreground");
  EXPECT_EQ(other->orderInLayer, -2);
  EXPECT_EQ(own->sortingLayerName, "Default");
}

TEST_F(SetSortingLayerTest, SetLayerAppliesTheValuesAsTheyAreNow) {
  engine::SceneObject* o = e->createObject("Bubble");
  auto* renderer = o->addComponent<SpriteRenderer>();
  auto* setter = o->addComponent<SetSortingLayer>();
  setter->MySortingLayer = "Game";
  e->step();
  setter->MySortingLayer = "Background";
  setter->MySortingOrderInLayer = 3;
  // The first frame has already applied "Game". No step follows this call, so the new values must
  // reach the renderer within the call itself.
  ASSERT_TRUE(e->types().callOperation(*setter, "SetLayer", {}));
  EXPECT_EQ(renderer->sortingLayerName, "Background");
  EXPECT_EQ(renderer->orderInLayer, 3);
}

TEST_F(SetSortingLayerTest, WithoutARendererLogsWhereAndHowToFixIt) {
  engine::SceneObject* o = e->createObject("Lonely");
  o->addComponent<SetSortingLayer>()->MySortingLayer = "UI";
  e->step();
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "\"Lonely\""));
  // The message has to name the field to fill in as well as the object concerned.
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "MyRenderer"));
}

TEST_F(SetSortingLayerTest, AnUnlistedLayerIsReportedWithTheObjectAndTheFix) {
  engine::SceneObject* o = e->createObject("Bubble");
  o->addComponent<SpriteRenderer>();
  o->addComponent<SetSortingLayer>()->MySortingLayer = "Bubbles";
  e->step();
  // A layer missing from the list is a warning, unlike a missing renderer, which is an error.
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "\"Bubbles\""));
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "sorting_layers.json"));
}

TEST_F(SetSortingLayerTest, ScenesSetItsFieldsAndCarryTheMarkerComponents) {
  // The scene gives MyRenderer as an object's name, and loading must turn that into the
  // SpriteRenderer on Target. Setter has no renderer of its own, so a reference that was not
  // resolved could not be covered up by the fallback.
  const char* scene = R"({"objects": [
    {"name": "Target", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Setter", "components": [
      {"type": "SetSortingLayer", "MyRenderer": "Target", "MySortingLayer": "UI",
       "MySortingOrderInLayer": 7},
      {"type": "SortingLayerUtility"}, {"type": "TagsAndLayers"}]}]})";
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(engine::Json::parse(scene), "Helpers"));
  e->step();
  auto* target = e->findByPath("Target")->getComponent<SpriteRenderer>();
  EXPECT_EQ(target->sortingLayerName, "UI");
  EXPECT_EQ(target->orderInLayer, 7);
  engine::SceneObject* setter = e->findByPath("Setter");
  EXPECT_NE(setter->getComponent<game::SortingLayerUtility>(), nullptr);
  EXPECT_NE(setter->getComponent<game::TagsAndLayers>(), nullptr);
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
}

}  // namespace
