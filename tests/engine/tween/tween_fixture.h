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
/// object at the origin. The engine has played its first frame, at 0 s, as a game has by the
/// time its code makes tweens; frame n of the test then starts at n/60 s, so a tween made
/// before it has had exactly n/60 s when frame n has run.
class TweenTest : public testing::Test {
 protected:
  TweenTest() : tweens(ensureTweens(*e)), object(e->createObject("Mover")) { e->step(); }

  Transform& transform() { return object->transform(); }
  float x() { return object->transform().position().x; }
  /// Runs whole frames.
  void frames(int n) { e->runFrames(n); }

  kestro_test::TestEngine e;
  TweenEngine& tweens;
  SceneObject* object;
};

}  // namespace engine
