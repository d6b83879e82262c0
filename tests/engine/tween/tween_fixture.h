#pragma once

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "tests/support/test_engine.h"

namespace engine {

/// Stand-ins for a sprite renderer and a UI element: the tween engine only needs their
/// colour and anchored position.
class FakeSprite : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

 private:
  Color color_ = Color::white();
};

class FakeRect : public Component {
 public:
  Vec2 anchoredPosition() const { return position_; }
  void setAnchoredPosition(Vec2 p) { position_ = p; }

 private:
  Vec2 position_{};
};

/// An engine on the simulated clock (1/60 s frames) with the tweens installed and one
/// object at the origin. Frame n of the test covers game time up to n/60 s.
class TweenTest : public testing::Test {
 protected:
  TweenTest() : tweens(ensureTweens(*e)), object(e->createObject("Mover")) {}

  Transform& transform() { return object->transform(); }
  float x() { return object->transform().position().x; }
  /// Runs whole frames.
  void frames(int n) { e->runFrames(n); }

  kestro_test::TestEngine e;
  TweenEngine& tweens;
  SceneObject* object;
};

}  // namespace engine
