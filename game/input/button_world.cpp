/*
 * Runs buttons placed in the game world: a press gives sound and visual feedback, then a timed
 * routine fires onTouched. One flag per engine, kept as a shared service, decides whether presses
 * are accepted. A SkeletalAnimation button clears that flag when pressed, and its routine sets it
 * again. holdsBlock_ records which button cleared it, so that the disable and destroy paths can
 * undo an abandoned action.
 */
#include "game/input/button_world.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/input.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/tween_engine.h"
#include "game/helpers/shared_service.h"
#include "game/input/dispatch/ui_under_point.h"
#include "game/input/scale_pulse.h"

namespace game {

namespace {
// Names the routine for both startRoutine and runningRoutines, so onDisable can tell whether the
// action is still under way.
constexpr const char* kActionName = "action";
constexpr float kBackToIdleSeconds = 0.2f;

/// The world buttons' shared lock.
struct WorldButtonLock {
  // True means presses are accepted, so a new engine starts with its buttons live.
  bool corrutineFinished = true;
};

bool& sharedLock(engine::Engine& engine) {
  return sharedService<WorldButtonLock>(engine).corrutineFinished;
}
}  // namespace

bool ButtonWorld::corrutineFinished(engine::Engine& engine) {
  return sharedLock(engine);
}

ButtonWorld::~ButtonWorld() {
  releaseBlock();
}

// Records the resting sprite and scale before any press changes them. Without a renderer the
// handle stays empty and the sprite swaps are skipped.
void ButtonWorld::onStart() {
  if (auto* renderer = getComponent<engine::SpriteRenderer>()) {
    spriteRenderer = renderer;
    normalSprite = renderer->sprite;
  }
  Audio = getComponent<engine::AudioSource>();
  originalScale = transform().localScale();
  if (!getComponent<engine::Collider2D>()) {
    engine().log().error("ButtonWorld on \"" + object().path() +
                         "\" has no 2D collider on its object, so it cannot be pressed; add "
                         "a BoxCollider2D or CircleCollider2D");
  }
}

void ButtonWorld::onDisable() {
  // Deactivating the object ends the action; disabling only this component does not.
  if (runningRoutines(kActionName) == 0) releaseBlock();
}

void ButtonWorld::onDestroy() {
  releaseBlock();
}

// Does nothing unless this button holds the block, so onDisable, onDestroy and the destructor can
// each call it, in turn or repeatedly, without lifting a block that belongs to another button.
void ButtonWorld::releaseBlock() {
  if (!holdsBlock_) return;
  holdsBlock_ = false;
  sharedLock(engine()) = true;
}

void ButtonWorld::setSkeletalAnimation(const char* name) {
  if (auto* skeleton = getComponent<engine::SkeletalAnimation>()) {
    skeleton->setAnimation(name);
  } else {
    engine().log().error("ButtonWorld on \"" + object().path() +
                         "\" is of type SkeletalAnimation but has no SkeletalAnimation to play \"" +
                         name + "\"; add one or change its type");
  }
}

void ButtonWorld::onColliderPointerDown() {
  // A press made while the lock is held is dropped whole, with no sound or feedback, and is not
  // queued for later.
  if (!sharedLock(engine())) return;
  // The pointer that pressed the collider is the primary one: the UI's marks on it say
  // whether the UI had it first.
  if (const auto* input = engine().service<engine::Input>();
      input && isUiUnderPointer(*input, input->primaryPointer().id)) {
    return;
  }
  if (engine::AudioSource* source = Audio.get()) source->play();
  auto* tweens = engine().service<engine::TweenEngine>();
  if (type == TypeButtonWorld::ScaleAnimation && tweens) {
    playScalePulse(*tweens, transform(), originalScale, scale);
  }
  const bool skeletal = type == TypeButtonWorld::SkeletalAnimation;
  if (skeletal) {
    // Ends tweens still running on this transform before the skeletal animation takes over.
    if (tweens) tweens->kill(transform());
    setSkeletalAnimation("button");
    sharedLock(engine()) = false;
    holdsBlock_ = true;
  }
  // The swap depends on pressedSprite being set, not on type, so it can accompany the other kinds
  // of feedback.
  if (pressedSprite.asset) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->sprite = pressedSprite;
  }
  startRoutine(kActionName, runAction(skeletal));
}

void ButtonWorld::onColliderPointerUp() {
  if (!pressedSprite.asset) return;
  if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->sprite = normalSprite;
}

// Starts only the routine: the lock check, sound and press feedback belong to
// onColliderPointerDown.
void ButtonWorld::action() {
  startRoutine(kActionName, runAction(false));
}

// With time at 0.5, onTouched fires after 0.5 s, or after 0.7 s for a SkeletalAnimation button,
// which first returns to "idle" for 0.2 s.
engine::Routine ButtonWorld::runAction(bool holdsBlock) {
  co_await engine::waitSeconds(time);
  if (type == TypeButtonWorld::SkeletalAnimation) {
    setSkeletalAnimation("idle");
    co_await engine::waitSeconds(kBackToIdleSeconds);
    // The lock opens before onTouched runs, so listeners find the world buttons live again.
    // Clearing holdsBlock_ here keeps a later releaseBlock from lifting a block that another
    // button has taken since.
    sharedLock(engine()) = true;
    if (holdsBlock) holdsBlock_ = false;
  }
  onTouched.invoke(engine());
}

void ButtonWorld::registerType(engine::TypeRegistry& types) {
  types.addEnum<TypeButtonWorld>({{"None", TypeButtonWorld::None},
                                  {"SpriteSwap", TypeButtonWorld::SpriteSwap},
                                  {"ScaleAnimation", TypeButtonWorld::ScaleAnimation},
                                  {"SkeletalAnimation", TypeButtonWorld::SkeletalAnimation}});
  // Scene files reserve a component's "type" key for its type name, so scenes set this
  // field as "buttonType"; "type" still names it in dumps and copies it in clones.
  types.add<ButtonWorld>("ButtonWorld")
      .field("type", &ButtonWorld::type)
      .field("buttonType", &ButtonWorld::type)
      .field("scale", &ButtonWorld::scale)
      .field("time", &ButtonWorld::time)
      .field("pressedSprite", &ButtonWorld::pressedSprite)
      .field("onTouched", &ButtonWorld::onTouched)
      .operation("action", &ButtonWorld::action);
}

}  // namespace game
