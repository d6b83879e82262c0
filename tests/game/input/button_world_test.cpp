/*
 * Drives world buttons through a test engine with scripted pointer input and checks what a press
 * sets off: sound, sprite swap, scale pulse, skeletal animation and the delayed onTouched event.
 * The fixture wires each button it builds to one component that records firing times, so tests can
 * check both how often and when the event came. Input takes effect only when the engine is
 * stepped, so presses and releases are each followed by a step or a run. The later tests cover the
 * block that a running skeletal action puts on the other buttons of its engine, and how it is
 * lifted.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_data_reader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/input/button_world.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::ButtonWorld;
using game::TypeButtonWorld;

namespace {

/// Notes the game time of every onTouched of the buttons it is wired to.
class Fired : public Component {
 public:
  // One entry for each call, in order, so its size is the number of events fired.
  std::vector<double> at;
  void note() { at.push_back(engine().time().time()); }
};

/// Two poses are enough: the button only switches names.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "dot",
             "attachments": {"dot": {"shape": "ellipse", "width": 2, "height": 2}}}],
  "animations": {"idle": {"duration": 1}, "button": {"duration": 0.3}}
})";

// A 4 x 4 texture of a single colour. Tests compare sprites by pointer, so the colour only tells
// them apart for a reader.
std::shared_ptr<Sprite> plainSprite(Color color) {
  return Sprite::create(Texture::fromPixels(4, 4, std::vector<Color>(16, color)));
}

class WorldButtons : public ::testing::Test {
 protected:
  WorldButtons() {
    // The event call names its operation as a string, so the type and "note" must be registered
    // before a button fires.
    e->types().add<Fired>("Fired").operation("note", &Fired::note);
    fired = e->createObject("Fired")->addComponent<Fired>();
  }

  /// A 2 x 2 button at a world point, with a sprite, a sound and onTouched wired to fired.
  ButtonWorld* button(Vec2 at, TypeButtonWorld type, float time = 0) {
    SceneObject* o = e->createObject("Button");
    o->transform().setPosition(Vec3(at, 0));
    o->addComponent<BoxCollider2D>()->size = {2, 2};
    o->addComponent<SpriteRenderer>()->setSprite(normal, "normal");
    auto* source = o->addComponent<AudioSource>();
    // Keeps the source silent until the button starts it, so isPlaying shows that a press was
    // accepted.
    source->playOnAwake = false;
    // 8000 samples at 8000 Hz make one second of silence, long enough to be still playing when a
    // test looks a frame or two after the press.
    source->clip = {"beep", AudioClip::fromSamples("beep", 8000, 1, std::vector<float>(8000))};
    // Only this type gets a skeleton. It starts on "idle", so a change to "button" must come from
    // the press.
    if (type == TypeButtonWorld::SkeletalAnimation) {
      auto* s = o->addComponent<SkeletalAnimation>();
      s->setSkeletonData(parseSkeletonData(nlohmann::json::parse(kSkeleton), "test/button"));
      s->animationName = "idle";
    }
    auto* b = o->addComponent<ButtonWorld>();
    b->type = type;
    b->time = time;
    b->scale = 2;
    b->onTouched.addCall({fired, "note", {}});
    return b;
  }
  // Press and release fall in separate frames, so a tap moves the game time on by two steps.
  void tap(Vec2 at) {
    e.press(at);
    e->step();
    e.release(at);
    e->step();
  }
  static std::string animationOf(ButtonWorld* b) {
    return b->object().getComponent<SkeletalAnimation>()->currentAnimation();
  }
  static bool soundPlays(ButtonWorld* b) {
    return b->object().getComponent<AudioSource>()->isPlaying();
  }
  static float scaleOf(ButtonWorld* b) { return b->object().transform().localScale().x; }

  kestro_test::GameTestEngine e;
  // Owned by the engine's scene. The fixture only borrows it.
  Fired* fired = nullptr;
  std::shared_ptr<Sprite> normal = plainSprite(Color::white());
  std::shared_ptr<Sprite> pressed = plainSprite(Color::black());
};

}  // namespace

TEST_F(WorldButtons, APressPlaysTheSoundAndFiresOnTouchedAfterTime) {
  ButtonWorld* b = button({0, 0}, TypeButtonWorld::None, 0.5f);
  e->step();
  e.press({0, 0});
  e->step();
  const double pressedAt = e->time().time();
  EXPECT_TRUE(soundPlays(b));
  // 0.45 s is just short of the 0.5 s delay, and the 0.1 s after it passes the end, so the event
  // is caught between the two.
  e->runFor(0.45);
  EXPECT_TRUE(fired->at.empty());
  e->runFor(0.1);
  ASSERT_EQ(fired->at.size(), 1u);
  EXPECT_NEAR(fired->at[0] - pressedAt, 0.5, 1e-6);
}

TEST_F(WorldButtons, ThePressedSpriteShowsUntilThePointerIsReleasedWherever) {
  ButtonWorld* b = button({0, 0}, TypeButtonWorld::SpriteSwap);
  b->pressedSprite = {"pressed", pressed};
  auto* renderer = b->object().getComponent<SpriteRenderer>();
  e->step();
  // The box reaches 1 unit from its centre, so this point is inside it, while (6, 4) below is well
  // outside. Dragging off the button must not end the swap; only the release does.
  e.press({0.5f, 0});
  e->step();
  EXPECT_EQ(renderer->sprite.asset, pressed);
  e.move({6, 4});
  e->step();
  EXPECT_EQ(renderer->sprite.asset, pressed);
  e.release({6, 4});
  e->step();
  EXPECT_EQ(renderer->sprite.asset, normal);
}

TEST_F(WorldButtons, APressOverAUiElementIsIgnoredButItsReleaseStillShowsTheNormalSprite) {
  ButtonWorld* b = button({0, 0}, TypeButtonWorld::SpriteSwap);
  b->pressedSprite = {"pressed", pressed};
  auto* renderer = b->object().getComponent<SpriteRenderer>();
  e->step();
  renderer->setSprite(pressed, "pressed");  // as if a swap were showing
  e.coverScreenWithUi();
  e.press({0, 0});
  e->step();
  EXPECT_FALSE(soundPlays(b));
  e.release({0, 0});
  e->step();
  // The button's delay is zero, so half a second is ample for an event to arrive if the press had
  // been taken.
  e->runFor(0.5);
  EXPECT_TRUE(fired->at.empty());
  EXPECT_EQ(renderer->sprite.asset, normal);
}

TEST_F(WorldButtons, AScaleButtonPressedAgainDuringItsPulseRestartsItFromTheOriginalScale) {
  ButtonWorld* b = button({0, 0}, TypeButtonWorld::ScaleAnimation);
  e->step();
  tap({0, 0});
  e->runFor(0.2);
  // The pulse is close to its peak of 2 here, so the second press interrupts it while the button
  // is enlarged.
  EXPECT_GT(scaleOf(b), 1.8f);
  e.press({0, 0});
  e->step();
  EXPECT_LT(scaleOf(b), 1.05f)
      << "back to the original scale; the new pulse starts in the next frame";
  e.release({0, 0});
  // The new pulse peaks after about 0.25 s and is back at 1 after another 0.25 s. Had it taken the
  // enlarged size as its base, the button would not end at exactly 1.
  e->runFor(0.25);
  EXPECT_NEAR(scaleOf(b), 2.0f, 0.01f);
  e->runFor(0.25);
  EXPECT_FLOAT_EQ(scaleOf(b), 1.0f);
  // The interrupted pulse does not cancel the event of the first press.
  EXPECT_EQ(fired->at.size(), 2u) << "one onTouched per press";
}

TEST_F(WorldButtons, ASkeletalButtonWithZeroTimeFiresOnlyOnceBackOnIdleAFifthOfASecondLater) {
  ButtonWorld* b = button({0, 0}, TypeButtonWorld::SkeletalAnimation, 0);
  e->step();
  e.press({0, 0});
  e->step();
  const double pressedAt = e->time().time();
  EXPECT_EQ(animationOf(b), "button");
  EXPECT_FALSE(ButtonWorld::corrutineFinished(*e));
  e->runFor(0.15);
  // The order matters: the button returns to "idle" first and fires afterwards, so at 0.15 s the
  // animation is back but nothing has fired.
  EXPECT_EQ(animationOf(b), "idle");
  EXPECT_TRUE(fired->at.empty());
  e->runFor(0.1);
  ASSERT_EQ(fired->at.size(), 1u);
  // The zero wait ends in the next frame; the 0.2 s start there.
  EXPECT_NEAR(fired->at[0] - pressedAt, 0.2 + 1.0 / 60, 1e-6);
  // The block lasts through the extra wait and is gone once the event has fired.
  EXPECT_TRUE(ButtonWorld::corrutineFinished(*e));
}

TEST_F(WorldButtons, WhileASkeletalButtonActsEveryWorldButtonIgnoresPresses) {
  // The boxes span -4 to -2 and 2 to 4, so a tap on one cannot touch the other.
  button({-3, 0}, TypeButtonWorld::SkeletalAnimation, 0.5f);
  ButtonWorld* plain = button({3, 0}, TypeButtonWorld::None);
  e->step();
  tap({-3, 0});
  // Comes only a few frames into the skeletal button's 0.5 s wait, so it is dropped. It is not
  // queued either: the count after a second of running is still 1.
  tap({3, 0});
  EXPECT_FALSE(soundPlays(plain));
  e->runFor(1);
  EXPECT_EQ(fired->at.size(), 1u) << "only the skeletal button's own action";
  tap({3, 0});
  e->step();
  EXPECT_EQ(fired->at.size(), 2u);
}

TEST_F(WorldButtons, ButtonsOfOtherTypesFireOncePerPressWithoutBlockingEachOther) {
  button({0, 0}, TypeButtonWorld::None, 0.5f);
  e->step();
  tap({0, 0});
  // The second tap lands while the first 0.5 s delay is still running. Each press keeps a delay of
  // its own, so both events arrive.
  tap({0, 0});
  e->runFor(1);
  EXPECT_EQ(fired->at.size(), 2u);
  EXPECT_TRUE(ButtonWorld::corrutineFinished(*e));
}

namespace {

// The ways a skeletal action can be cut off before it reaches its end.
enum class Abandon { Deactivate, Destroy, LoadAnotherScene };

class AbandonedSkeletalAction : public WorldButtons,
                                public ::testing::WithParamInterface<Abandon> {};

}  // namespace

TEST_P(AbandonedSkeletalAction, LiftsTheBlockAtOnceSoOtherButtonsWorkAgain) {
  // The delay of 2 s is far longer than the few frames this test runs, so the block cannot have
  // ended by the action simply finishing.
  ButtonWorld* skeletal = button({-3, 0}, TypeButtonWorld::SkeletalAnimation, 2);
  e->step();
  tap({-3, 0});
  ASSERT_FALSE(ButtonWorld::corrutineFinished(*e));
  switch (GetParam()) {
    case Abandon::Deactivate:
      skeletal->object().setActive(false);
      break;
    case Abandon::Destroy:
      skeletal->object().destroy();
      break;
    case Abandon::LoadAnotherScene:
      ASSERT_TRUE(e->sceneManager().loadSceneFromJson(nlohmann::json::parse(R"({"objects": []})"),
                                                      "Other"));
      break;
  }
  // One frame is allowed for the change to take effect. A block left behind here would leave the
  // world buttons dead, since the action that should lift it is gone.
  e->step();
  EXPECT_TRUE(ButtonWorld::corrutineFinished(*e));
}

INSTANTIATE_TEST_SUITE_P(DeactivatedDestroyedOrUnloaded, AbandonedSkeletalAction,
                         ::testing::Values(Abandon::Deactivate, Abandon::Destroy,
                                           Abandon::LoadAnotherScene),
                         [](const ::testing::TestParamInfo<Abandon>& info) -> std::string {
                           // Test names may hold only letters, digits and underscores, so each
                           // value gets a plain word.
                           switch (info.param) {
                             case Abandon::Deactivate:
                               return "Deactivated";
                             case Abandon::Destroy:
                               return "Destroyed";
                             case Abandon::LoadAnotherScene:
                               return "SceneChanged";
                           }
                           return "Unknown";
                         });

TEST_F(WorldButtons, DisablingOnlyTheComponentLetsTheActionRunOnToItsEnd) {
  ButtonWorld* skeletal = button({0, 0}, TypeButtonWorld::SkeletalAnimation, 0.5f);
  e->step();
  tap({0, 0});
  // Unlike deactivating the object, this leaves the running action alone. The block therefore
  // holds for now and ends with the event, after 0.5 s plus the 0.2 s wait, within the second run
  // below.
  skeletal->setEnabled(false);
  e->step();
  EXPECT_FALSE(ButtonWorld::corrutineFinished(*e));
  e->runFor(1);
  EXPECT_TRUE(ButtonWorld::corrutineFinished(*e));
  EXPECT_EQ(fired->at.size(), 1u);
}

TEST_F(WorldButtons, AnotherEnginesActionBlocksOnlyItsOwnButtonsEvenWhenItGoesMidAction) {
  {
    kestro_test::GameTestEngine other;
    // Built by hand because the fixture's helper creates its buttons in the fixture's own engine.
    SceneObject* o = other->createObject("Skeletal");
    o->addComponent<BoxCollider2D>()->size = {2, 2};
    auto* s = o->addComponent<SkeletalAnimation>();
    s->setSkeletonData(parseSkeletonData(nlohmann::json::parse(kSkeleton), "test/button"));
    o->addComponent<ButtonWorld>()->type = TypeButtonWorld::SkeletalAnimation;
    other->step();
    other.press({0, 0});
    other->step();
    ASSERT_FALSE(ButtonWorld::corrutineFinished(*other));
    EXPECT_TRUE(ButtonWorld::corrutineFinished(*e));
  }
  // The other engine was destroyed with its action still running, and this one must remain
  // unblocked.
  EXPECT_TRUE(ButtonWorld::corrutineFinished(*e));
}
