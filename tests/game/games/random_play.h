#pragma once

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/math/rect.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "tests/support/game_test_engine.h"

namespace kestro_test {

/// Every live object of the loaded scenes.
inline int objectCount(engine::Engine& engine) {
  int n = 0;
  std::function<void(engine::SceneObject&)> count = [&](engine::SceneObject& o) {
    if (o.isDoomed()) return;
    ++n;
    for (const auto& c : o.children()) count(*c);
  };
  engine.forEachRoot([&](engine::SceneObject& r) { count(r); });
  return n;
}

/// Plays `seconds` of seeded random taps, holds and drags of one finger over the view,
/// never inside `keepOut` (world units: the back arrow's corner, so the game stays), calling
/// `eachFrame` after every frame.
inline void playRandomly(GameTestEngine& e, std::uint64_t seed, double seconds,
                         const engine::Rect& keepOut, const std::function<void()>& eachFrame) {
  engine::Random rng(seed);
  const engine::Rect view = e.camera().worldRect();
  const auto anywhere = [&] {
    for (;;) {
      const engine::Vec2 p{rng.range(view.x, view.xMax()), rng.range(view.y, view.yMax())};
      if (!keepOut.contains(p)) return p;
    }
  };
  const auto frames = static_cast<int>(seconds * 60 + 0.5);
  int frame = 0;
  const auto step = [&] {
    e->step();
    eachFrame();
    ++frame;
  };
  while (frame < frames) {
    const int kind = rng.range(0, 10);
    engine::Vec2 at = anywhere();
    e.press(at);
    step();
    if (kind < 4) {  // a drag
      const int moves = rng.range(4, 40);
      const engine::Vec2 to = anywhere();
      for (int m = 1; m <= moves && frame < frames; ++m) {
        e.move(at + (to - at) * (static_cast<float>(m) / static_cast<float>(moves)));
        step();
      }
      at = to;
    } else if (kind < 5) {  // a hold
      for (int h = rng.range(10, 60); h > 0 && frame < frames; --h) step();
    }
    e.release(at);
    step();
    for (int rest = rng.range(1, 30); rest > 0 && frame < frames; --rest) step();
  }
}

}  // namespace kestro_test
