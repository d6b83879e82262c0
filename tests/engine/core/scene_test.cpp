/*
 * Tests how scenes get from JSON into a running engine: fields, references and events set on
 * components, faulty files refused with the place of the fault, and the frames in which loads
 * land. Component types are registered by name, then a scene is loaded either straight from parsed
 * JSON or through the build list from files in the harness's assets. The tests read back objects,
 * fields and the captured log. The build list and the type registration have to be in place before
 * a load, while the scene files are written by the tests that need them.
 */
#include <gtest/gtest.h>

#include "engine/core/asset_cache.h"
#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_event.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

enum class Mood { Calm, Happy };

/// A component with one field of each kind a scene may set.
class Widget : public Component {
 public:
  // The defaults of count, speed, on, tint and mood differ from the values in kGoodScene, so a
  // field the loader skipped would show.
  int count = 0;
  float speed = 1;
  bool on = false;
  std::string label;
  Vec3 offset;
  Color tint = Color::white();
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  // A scene gives both handles as an object path. For buddy, the handle ends up on the Widget of
  // the object at that path, not on the object itself.
  Handle<SceneObject> target;
  Handle<Widget> buddy;
  SceneEvent onPress;
  // ping and say overwrite this, so it shows only the last of them; add and scale leave it alone
  // and show in count and speed.
  std::string lastCall;

  void ping() { lastCall = "ping"; }
  void say(std::string s) { lastCall = "say:" + s; }
  void add(int n) { count += n; }
  void scale(float f) { speed *= f; }
};

/// Counts its steps and keeps a routine running across loads.
class Keeper : public Component {
 public:
  int ticks = 0;
  int loadedSeen = 0;
  // The routine and the subscription are set up once and not renewed after a load, so counters
  // that go on climbing prove that both outlived it.
  void onStart() override {
    startRoutine("tick", tick());
    engine().sceneManager().sceneLoaded().subscribe(this, [this](Scene&) { ++loadedSeen; });
  }
  // Counts before its first wait and then once per frame, without ever returning.
  Routine tick() {
    for (;;) {
      ++ticks;
      // Without this wait the endless loop would not hand control back to the engine.
      co_await nextFrame();
    }
  }
};

/// Writes its steps to the log, so that their order across objects can be read back.
class Journaled : public Component {
 public:
  // The prefixes "create:" and "start:" are what the order test filters the log by.
  void onCreate() override { engine().log().info("create:" + object().name()); }
  void onStart() override { engine().log().info("start:" + object().name()); }
};

// The strings given here are the ones scene files must use. The fault cases depend on the gaps:
// "Gizmo", "sped" and "fly" are refused because nothing here registers them, and "Sad" because
// Mood has only two names.
void registerTestTypes(Engine& e) {
  e.types().add<Journaled>("Journaled");
  e.types().addEnum<Mood>({{"Calm", Mood::Calm}, {"Happy", Mood::Happy}});
  e.types()
      .add<Widget>("Widget")
      .field("count", &Widget::count)
      .field("speed", &Widget::speed)
      .field("on", &Widget::on)
      .field("label", &Widget::label)
      .field("offset", &Widget::offset)
      .field("tint", &Widget::tint)
      .field("mood", &Widget::mood)
      .field("numbers", &Widget::numbers)
      .field("target", &Widget::target)
      .field("buddy", &Widget::buddy)
      .field("onPress", &Widget::onPress)
      .operation("ping", &Widget::ping)
      .operation("say", &Widget::say)
      .operation("add", &Widget::add)
      .operation("scale", &Widget::scale);
  e.types().add<Keeper>("Keeper");
}

// Key refers back to its own parent and forward to "Other", which comes later in the file and is
// inactive, so a reference must resolve whatever the order of the objects. The event passes a
// string to say, a number to add and nothing to ping.
const char* kGoodScene = R"({
  "objects": [
    {"name": "Panel", "position": [1, 2, 0], "children": [
      {"name": "Key", "tag": "Player", "components": [
        {"type": "Widget", "count": 3, "speed": 2.5, "on": true, "label": "¡Hola!",
         "offset": [1, 2], "tint": "#FF800080", "mood": "Happy", "numbers": [1, 2, 3],
         "target": "Panel", "buddy": "Other",
         "onPress": [
           {"target": "Other", "operation": "say", "argument": "5"},
           {"target": "Other", "operation": "add", "argument": 2},
           {"target": "Other", "operation": "ping"}]}]}]},
    {"name": "Other", "active": false, "components": [{"type": "Widget"}]}
  ]
})";

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : e(true) { reload(); }
  // Registration follows the restart because it is made on the engine the restart leaves in place.
  // The order of the build list sets the indexes: Intro is 0, Menu 1 and Broken 2.
  void reload() {
    e.assets().write("build.json", R"({"scenes": ["Intro", "Menu", "Broken"]})");
    e.restart();
    registerTestTypes(*e);
  }
  kestro_test::TestEngine e;
};

}  // namespace

TEST_F(SceneTest, ASceneFileSetsEveryKindOfField) {
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(kGoodScene), "Good"));
  SceneObject* key = e->findByPath("Panel/Key");
  ASSERT_NE(key, nullptr);
  auto* w = key->getComponent<Widget>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->count, 3);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_TRUE(w->on);
  EXPECT_EQ(w->label, "¡Hola!");
  // The file gives only two numbers, [1, 2], and z stays 0.
  EXPECT_EQ(w->offset, (Vec3{1, 2, 0}));
  // The colour reads as red, green, blue, alpha: in "#FF800080" the second and fourth pairs are
  // both 80 hex, which is 128 of 255.
  EXPECT_NEAR(w->tint.g, 128.0f / 255.0f, 1e-6);
  EXPECT_NEAR(w->tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(w->mood, Mood::Happy);
  EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(w->target.get(), e->findByPath("Panel"));
  // Other is inactive, yet both the path lookup and the reference reach it.
  EXPECT_EQ(w->buddy.get(), e->findByPath("Other")->getComponent<Widget>());
  EXPECT_EQ(key->tag(), "Player");
  // Key has no position of its own in the file, so it stands where its parent Panel does.
  EXPECT_EQ(key->transform().position(), (Vec3{1, 2, 0}));
}

TEST_F(SceneTest, ASceneEventCallsItsOperationsInOrderWithTheirArguments) {
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(kGoodScene), "Good"));
  auto* w = e->findByPath("Panel/Key")->getComponent<Widget>();
  auto* other = e->findByPath("Other")->getComponent<Widget>();
  // These calls use "target", which was resolved while loading, so a log is enough here and no
  // engine is needed.
  w->onPress.invoke(e->log());
  // The count starts at 0 and add brings it to 2. ping is last in the list and overwrites the
  // "say:5" left by the first call, so another order would show.
  EXPECT_EQ(other->count, 2);
  EXPECT_EQ(other->lastCall, "ping");
}

struct FaultCase {
  const char* what;
  const char* scene;
  // Path to the fault from the root of the file, with list positions counted from 0.
  const char* pointer;
};

class SceneFileFaults : public SceneTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFileFaults, AreRefusedWithOneErrorNamingTheFileAndThePlace) {
  // Gives the engine a scene to keep, so the end of the test can show that the refused one
  // replaced nothing.
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(kGoodScene), "Good"));
  e.assets().write("scenes/Broken.json", GetParam().scene);
  // Leaves only the messages of the broken file to be counted.
  e.logged().clear();
  // The request is accepted because "Broken" is in the build list; a fault in the file's content
  // does not show in this return value.
  ASSERT_TRUE(e->sceneManager().loadScene("Broken"));
  e->step();
  const auto errors = e.logged().lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << GetParam().what;
  EXPECT_NE(errors[0].find("Broken.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(std::string("refused at ") + GetParam().pointer), std::string::npos)
      << errors[0];
  // The game keeps the scene it had.
  EXPECT_EQ(e->activeScene().name(), "Good");
  EXPECT_NE(e->findByPath("Panel/Key"), nullptr);
}

// The expected place is as deep as the fault allows: numbers/1 is the second list element, while a
// bad event call is reported as a whole at onPress/0. An object without a name is reported at the
// object, since the absent key has no place of its own.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFileFaults,
    ::testing::Values(
        FaultCase{"unknown type",
                  R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})",
                  "/objects/0/components/0/type"},
        FaultCase{
            "wrong value type",
            R"({"objects": [{"name": "A", "components": [{"type": "Widget", "count": "three"}]}]})",
            "/objects/0/components/0/count"},
        FaultCase{"dangling reference",
                  R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
                      {"type": "Widget", "target": "A/Nope"}]}]}]})",
                  "/objects/0/children/0/components/0/target"},
        FaultCase{"unknown field",
                  R"({"objects": [{"name": "A", "components": [{"type": "Widget", "sped": 1}]}]})",
                  "/objects/0/components/0/sped"},
        FaultCase{
            "unknown enum name",
            R"({"objects": [{"name": "A", "components": [{"type": "Widget", "mood": "Sad"}]}]})",
            "/objects/0/components/0/mood"},
        FaultCase{
            "bad list element",
            R"({"objects": [{"name": "A", "components": [{"type": "Widget", "numbers": [1, "x"]}]}]})",
            "/objects/0/components/0/numbers/1"},
        FaultCase{"event argument of the wrong type",
                  R"({"objects": [{"name": "A", "components": [{"type": "Widget", "onPress": [
                      {"target": "A", "operation": "add", "argument": "two"}]}]}]})",
                  "/objects/0/components/0/onPress/0"},
        FaultCase{"event operation nobody has",
                  R"({"objects": [{"name": "A", "components": [{"type": "Widget", "onPress": [
                      {"target": "A", "operation": "fly"}]}]}]})",
                  "/objects/0/components/0/onPress/0"},
        FaultCase{"object without a name", R"({"objects": [{"tag": "x"}]})", "/objects/0"}));

TEST_F(SceneTest, AFileThatIsNotJsonIsRefusedAndTheSceneStays) {
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(kGoodScene), "Good"));
  e.assets().write("scenes/Broken.json", "{ not json");
  // Text that cannot be parsed is also accepted as a request and fails afterwards, with a message
  // of its own instead of a place.
  ASSERT_TRUE(e->sceneManager().loadScene("Broken"));
  e->step();
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "is not valid JSON"));
  EXPECT_EQ(e->activeScene().name(), "Good");
}

TEST_F(SceneTest, LoadingAtOnceIsAppliedAtTheEndOfTheFrameNotInsideTheCall) {
  e.assets().write("scenes/Intro.json", R"({"objects": [{"name": "IntroRoot"}]})");
  e.assets().write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
  // Index 0 is "Intro", the first entry of build.json.
  ASSERT_TRUE(e->sceneManager().loadScene(0));
  e->step();
  ASSERT_NE(e->findObject("IntroRoot"), nullptr);
  ASSERT_TRUE(e->sceneManager().loadScene("Menu"));
  EXPECT_NE(e->findObject("IntroRoot"), nullptr) << "the caller goes on in the old scene";
  e->step();
  EXPECT_EQ(e->findObject("IntroRoot"), nullptr);
  EXPECT_NE(e->findObject("MenuRoot"), nullptr);
  // Menu was loaded by name, but the scene still knows its place in the build list.
  EXPECT_EQ(e->activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, LoadingInTheBackgroundTurnsItsDoneFlagInALaterFrame) {
  e.assets().write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
  auto op = e->sceneManager().loadSceneAsync("Menu");
  EXPECT_FALSE(op->isDone());
  // The first frame must leave the operation open and the old scene in place; the second lands the
  // scene and turns the flag together.
  e->step();
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(e->findObject("MenuRoot"), nullptr);
  e->step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->succeeded());
  EXPECT_NE(e->findObject("MenuRoot"), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneIsALoggedErrorAndNothingChanges) {
  EXPECT_FALSE(e->sceneManager().loadScene("Nowhere"));
  // The build list has three entries, so 7 is past its end.
  EXPECT_FALSE(e->sceneManager().loadScene(7));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "not in the build list"));
  // A refused background load still returns an operation, already done, so code that polls it does
  // not wait forever.
  EXPECT_TRUE(e->sceneManager().loadSceneAsync("Nowhere")->isDone());
}

TEST_F(SceneTest, APersistentObjectKeepsItsRoutineAndHearsTheLoad) {
  e.assets().write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
  SceneObject* keeperObject = e->createObject("GameLoadingScreen");
  // Not marked itself: it has to survive because its parent does.
  e->createObject("Child", keeperObject);
  auto* keeper = keeperObject->addComponent<Keeper>();
  keeperObject->markPersistent();
  keeperObject->markPersistent();  // idempotent
  e->createObject("Doomed");
  e->runFrames(3);
  // Read from the counter instead of assumed, so the check does not depend on which frame the
  // routine began in.
  const int before = keeper->ticks;
  ASSERT_TRUE(e->sceneManager().loadScene("Menu"));
  e->runFrames(3);
  // Three frames give exactly three more ticks: the frame that swaps scenes neither skips the
  // routine nor starts it a second time.
  EXPECT_EQ(keeper->ticks, before + 3);
  EXPECT_EQ(keeper->loadedSeen, 1);
  EXPECT_EQ(e->findObject("Doomed"), nullptr);
  EXPECT_NE(e->findObject("GameLoadingScreen"), nullptr);
  EXPECT_NE(e->findByPath("GameLoadingScreen/Child"), nullptr);
}

TEST_F(SceneTest, MarkingAChildPersistentMovesItOutKeepingItsWorldPlacement) {
  e.assets().write("scenes/Menu.json", R"({"objects": []})");
  SceneObject* parent = e->createObject("Button");
  parent->transform().setPosition({5, 0, 0});
  SceneObject* child = e->createObject("Sound", parent);
  // The parent stands at x 5 and the child 1 further, so its world x is 6. Once the child has no
  // parent, that 6 has to be its own position.
  child->transform().setLocalPosition({1, 0, 0});
  child->markPersistent();
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->transform().position(), (Vec3{6, 0, 0}));
  e->sceneManager().loadScene("Menu");
  e->step();
  EXPECT_NE(e->findObject("Sound"), nullptr);
  // Button was not marked, so the load removes it; Sound survives only because it was moved out
  // first.
  EXPECT_EQ(e->findObject("Button"), nullptr);
}

TEST_F(SceneTest, CreationStepsOfALoadedSceneAllRunBeforeAnyFirstFrame) {
  e.assets().write("scenes/Menu.json",
                   R"({"objects": [{"name": "A", "components": [{"type": "Journaled"}]},
                                   {"name": "B", "children": [
                                     {"name": "C", "components": [{"type": "Journaled"}]}]},
                                   {"name": "Off", "active": false,
                                    "components": [{"type": "Journaled"}]}]})");
  e->sceneManager().loadScene("Menu");
  // loadScene is applied at the end of a frame, so a second frame is needed for the new objects to
  // start.
  e->runFrames(2);
  std::vector<std::string> steps;
  // Picks out the Journaled lines, whatever else was logged at this level.
  for (const auto& line : e.logged().lines(LogLevel::Info)) {
    if (line.starts_with("create:") || line.starts_with("start:")) steps.push_back(line);
  }
  // C is a child and still gets its creation step before A starts. "Off" is inactive and has
  // neither step in the list.
  EXPECT_EQ(steps, (std::vector<std::string>{"create:A", "create:C", "start:A", "start:C"}));
}
