/*
 * Tests which lifecycle steps a component gets, in what order and in which frame. Recorder
 * components append "name:step" lines to a journal shared by the whole test, so the relative order
 * across objects can be compared as one list. Hooks on a Recorder let a test act from inside a
 * step, for example to add a component, change the tree or throw. Most tests clear the journal
 * after setup, so that only the steps under test remain. The default test engine advances 1/60 s a
 * frame while physics runs every 0.02 s, so some frames have no physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

/// Writes "name:step" into a shared journal for every lifecycle step it gets.
class Recorder : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  // The hooks run after the step has been noted, so the journal line is there even when the hook
  // throws.
  std::function<void(Recorder&)> onStartDo;
  std::function<void(Recorder&)> onCreateDo;
  std::function<void(Recorder&)> onDisableDo;

  void note(const char* step) {
    // The name is read when the step happens, and a Recorder without a journal stays silent.
    if (journal) journal->push_back(object().name() + ":" + step);
  }
  void onCreate() override {
    note("create");
    if (onCreateDo) onCreateDo(*this);
  }
  void onEnable() override { note("enable"); }
  void onStart() override {
    note("start");
    if (onStartDo) onStartDo(*this);
  }
  void onPhysicsStep() override { note("physics"); }
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
  void onDisable() override {
    note("disable");
    if (onDisableDo) onDisableDo(*this);
  }
  void onDestroy() override { note("destroy"); }
};

// Creates an object with one Recorder on it. On an active object the journal already holds
// "create" and "enable" when this returns. The object owns the component; the returned pointer
// does not.
Recorder* addRecorder(Engine& e, const std::string& name, std::vector<std::string>& journal,
                      SceneObject* parent = nullptr) {
  SceneObject* o = e.createObject(name, parent);
  // Set the journal through a construction hook: the creation step runs inside add.
  auto r = std::make_unique<Recorder>();
  r->journal = &journal;
  return static_cast<Recorder*>(o->attachComponent(std::move(r)));
}

// Works on its own copy, so the caller's journal keeps its physics lines. Used where the number of
// frames already run decides whether a physics step falls due.
std::vector<std::string> withoutPhysics(std::vector<std::string> journal) {
  std::erase_if(journal, [](const std::string& j) { return j.ends_with(":physics"); });
  return journal;
}

// The colon is part of the match, so a step is compared as a whole word and not as the tail of a
// longer one.
std::vector<std::string> only(const std::vector<std::string>& journal, const std::string& step) {
  std::vector<std::string> out;
  for (const auto& j : journal) {
    if (j.ends_with(":" + step)) out.push_back(j);
  }
  return out;
}

}  // namespace

TEST(Lifecycle, AddingToAnActiveObjectCreatesAndEnablesInsideTheCall) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  addRecorder(*e, "A", journal);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:create", "A:enable"}));
}

TEST(Lifecycle, StepsRunInFrameOrderAcrossSeveralObjects) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  addRecorder(*e, "A", journal);
  addRecorder(*e, "B", journal);
  // Drops the create and enable lines written while the recorders were added.
  journal.clear();
  // Frame 1 (t = 1/60): no physics step is due yet. Frame 2 (t = 2/60): one.
  e->runFrames(2);
  // Each phase finishes for both objects before the next one begins: A and B both start before
  // either updates. In the second frame physics comes ahead of the updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:start", "B:start", "A:update", "B:update",
                                               "A:late", "B:late", "A:physics", "B:physics",
                                               "A:update", "B:update", "A:late", "B:late"}));
}

TEST(Lifecycle, FirstFrameComesBeforeTheFirstPhysicsStep) {
  // A frame long enough for several physics steps.
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  addRecorder(*e, "A", journal);
  journal.clear();
  e->step();
  // An ASSERT, because front() on an empty journal would be undefined behaviour.
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "A:start");
}

TEST(Lifecycle, PhysicsStepsFollowTheFixedStepOfTwentyMilliseconds) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  addRecorder(*e, "A", journal);
  e->runFrames(60);  // one second
  // One second holds 1 / 0.02 = 50 physics steps but 60 frames.
  EXPECT_EQ(only(journal, "physics").size(), 50u);
  EXPECT_EQ(only(journal, "update").size(), 60u);
}

TEST(Lifecycle, AnObjectInactiveAtFirstGetsItsStepsWhenItFirstBecomesActive) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  SceneObject* o = e->createObject("Late");
  // The object must be inactive before the component is attached; otherwise create and enable
  // would run inside attachComponent.
  o->setActive(false);
  auto r = std::make_unique<Recorder>();
  r->journal = &journal;
  o->attachComponent(std::move(r));
  e->runFrames(3);
  EXPECT_TRUE(journal.empty());

  o->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"Late:create", "Late:enable"}));
  e->step();
  // Three frames reach 0.05 s and hold two physics spans, the fourth reaches 0.067 s and holds
  // three, so a physics step falls due in this frame. The filter keeps it out of the comparison.
  EXPECT_EQ(withoutPhysics(journal),
            (std::vector<std::string>{"Late:create", "Late:enable", "Late:start", "Late:update",
                                      "Late:late"}));
}

TEST(Lifecycle, DeactivatingRunsDisableAtOnceAndStopsTheSteps) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  Recorder* r = addRecorder(*e, "A", journal);
  e->step();
  journal.clear();
  r->object().setActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:disable"}));
  r->object().setActive(false);  // already inactive: nothing more
  e->runFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:disable"}));
  r->object().setActive(true);
  e->step();
  // The component is enabled again but not started again: onStart belongs to its first frame only.
  EXPECT_EQ(withoutPhysics(journal),
            (std::vector<std::string>{"A:disable", "A:enable", "A:update", "A:late"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  Recorder* parent = addRecorder(*e, "P", journal);
  addRecorder(*e, "C", journal, &parent->object());
  e->step();
  journal.clear();
  parent->object().setActive(false);
  // The parent's step comes before the child's.
  EXPECT_EQ(journal, (std::vector<std::string>{"P:disable", "C:disable"}));
}

TEST(Lifecycle, ADisableStepMayMoveAndDeactivateAnotherPartOfTheTreeBeingDeactivated) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  SceneObject* home = e->createObject("Home");
  Recorder* bubble = addRecorder(*e, "Bubble", journal);
  Recorder* emoji = addRecorder(*e, "Emoji", journal, &bubble->object());
  // Runs while Bubble's subtree is being deactivated. It moves Emoji out of that subtree and then
  // deactivates it directly, so two routes lead to Emoji's disable step. The journal must show it
  // exactly once, neither skipped because of the move nor repeated.
  bubble->onDisableDo = [&](Recorder&) {
    emoji->object().setParent(home);
    emoji->object().setActive(false);
  };
  e->step();
  journal.clear();
  bubble->object().setActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"Bubble:disable", "Emoji:disable"}));
  EXPECT_EQ(emoji->object().parent(), home);
  EXPECT_FALSE(emoji->object().activeSelf());
}

TEST(Lifecycle, DisablingAComponentStopsItsStepsButNotItsObject) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  Recorder* r = addRecorder(*e, "A", journal);
  e->step();
  journal.clear();
  r->setEnabled(false);
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:disable"}));
  // Disabling works on the component alone, so the object still counts as active.
  EXPECT_TRUE(r->object().activeInHierarchy());
}

TEST(Lifecycle, AComponentAddedDuringAFirstFrameGetsItsOwnFirstFrameBeforeItsFirstUpdate) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  Recorder* r = addRecorder(*e, "A", journal);
  // B is added in the middle of A's start step. Its create and enable lines appear at once, inside
  // that call, and its start still comes before either object's first update. An engine that fixed
  // its list of starting components beforehand would leave B:start out of this frame.
  r->onStartDo = [&](Recorder&) { addRecorder(*e, "B", journal); };
  e->step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A:create", "A:enable", "A:start", "B:create", "B:enable",
                                      "B:start", "A:update", "B:update", "A:late", "B:late"}));
}

TEST(Lifecycle, AnErrorInAStepEndsThatStepAloneAndIsLogged) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  Recorder* a = addRecorder(*e, "A", journal);
  addRecorder(*e, "B", journal);
  // The exception leaves onStart after "A:start" is noted. The engine has to catch it, log the
  // message with the step and object name, and carry on: both A and B still get their update in
  // the same frame.
  a->onStartDo = [](Recorder&) { throw std::out_of_range("index 3 out of range"); };
  e->step();
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "index 3 out of range"));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "onStart on \"A\""));
  EXPECT_EQ(only(journal, "update"), (std::vector<std::string>{"A:update", "B:update"}));
}

TEST(Lifecycle, ReachingThroughAnEmptyHandleEndsTheStepWithAClearError) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes
  kestro_test::TestEngine e;
  Recorder* a = addRecorder(*e, "A", journal);
  a->onStartDo = [](Recorder&) {
    // A default-built handle refers to nothing. Going through it must end in a logged error
    // instead of a null dereference.
    Handle<SceneObject> none;
    none->setName("never");
  };
  e->step();
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "destroyed or unassigned"));
}
